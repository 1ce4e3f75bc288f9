#pragma once

#include <QWidget>

class QLabel;

// The contact window: the maker's logo, address, telephone, fax, e-mail and
// web address, all fixed texts from CompanyDetails. It destroys itself when
// the user closes it.
class frmContact : public QWidget
{
    Q_OBJECT

public:
    explicit frmContact(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
};
