/*
 * Builds the contact window once, in its constructor: window attributes and colours first, then
 * the logo and four text labels at fixed places, and the window size last. Positions are written
 * in twips and converted with the window's own dpi, so the whole arrangement scales together.
 */
#include "frm_contact.h"

#include "company_details.h"
#include "twips.h"
#include "window_fonts.h"

#include <QLabel>
#include <QPixmap>

namespace {

// In twips, 1440 to the inch: at 96 dpi the window is 348 by 285 pixels.
constexpr int clientWidth = 5220;
constexpr int clientHeight = 4275;

// The parent owns the label and deletes it. Long text wraps inside the given rectangle, which does
// not grow to fit it.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(windowFont(FontFamily::msSansSerif(), 12, true));
    label->setFocusPolicy(Qt::NoFocus);
    label->setGeometry(geometry);
    return label;
}

} // namespace

frmContact::frmContact(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmContact"));
    registerFontSubstitutions();
    // Needs an instance made with new, and a plain pointer kept to it dangles once the window is
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("%1 - Contact Us").arg(CompanyDetails::name()));

    // The whole window, labels included, has the 3-D highlight colour.
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Light));
    setPalette(background);
    setAutoFillBackground(true);

    const qreal dpi = logicalDpiOf(*this);
    auto twips = [dpi](int left, int top, int width, int height) {
        return twipsRect(left, top, width, height, dpi);
    };

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(CompanyDetails::logoResource()));
    // Stretches the logo to its rectangle, 145 by 89 pixels at 96 dpi, without keeping its
    // proportions.
    Image1->setScaledContents(true);
    Image1->setAccessibleName(CompanyDetails::name() + QStringLiteral(" logo"));
    Image1->setGeometry(twips(120, 120, 2175, 1335));

    Label1 = makeLabel(this, "Label1",
                       QStringLiteral("Feel free to contact us for any Questions, Queries, or Comments."),
                       twips(2520, 120, 2535, 1335));
    Label2 = makeLabel(this, "Label2", CompanyDetails::name() + QLatin1Char(' ') + CompanyDetails::postalAddress(),
                       twips(240, 1680, 2655, 1215));
    // One arg() call fills all three places, so a "%1" inside a value is not replaced in turn.
    Label3 = makeLabel(this, "Label3",
                       QStringLiteral("Tel: %1 Fax: %2 E-Mail: %3")
                           .arg(CompanyDetails::telephone(), CompanyDetails::fax(), CompanyDetails::email()),
                       twips(240, 3000, 4935, 615));
    Label4 = makeLabel(this, "Label4", QStringLiteral("Website: ") + CompanyDetails::webAddress(),
                       twips(240, 3720, 4815, 375));
    // Starts from the label's current palette so that only the text colour changes.
    QPalette blue = Label4->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label4->setPalette(blue);

    // No layout is used, so the labels keep their places if the window is resized.
    resize(twipsSize(clientWidth, clientHeight, dpi));
}
