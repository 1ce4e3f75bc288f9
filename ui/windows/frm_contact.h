#pragma once

#include <QWidget>

// The contact window: the maker's logo, address, telephone, fax, e-mail and
// web address, all fixed texts from CompanyDetails. It destroys itself when
// the user closes it, once its last frame has been answered
// (services/after_last_frame.h).
class frmContact : public QWidget
{
    Q_OBJECT

public:
    explicit frmContact(QWidget *parent = nullptr);
};
