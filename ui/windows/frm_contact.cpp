#include "ui/windows/frm_contact.h"

#include "resources/built_picture_sizes.h"
#include "resources/company_details.h"
#include "ui/services/after_last_frame.h"
#include "ui/widgets/accessible_as.h"
#include "ui/widgets/fixed_label.h"
#include "ui/widgets/legible_labels.h"
#include "ui/widgets/logo_picture.h"
#include "ui/widgets/program_icon.h"
#include "ui/windows/twips.h"
#include "ui/windows/window_fonts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QStringList>

namespace {

constexpr int clientWidth = 5220;
constexpr int clientHeight = 4275;

} // namespace

frmContact::frmContact(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // Screen readers would take a plain widget for a filler inside some other
    // window; the contact window is a window of its own, a frame. First of
    // all: the caption set below already tells screen readers about it.
    makeAccessibleAs<frmContact, [](QWidget *window) -> QAccessibleInterface * {
        return new QAccessibleWidget(window, QAccessible::Window);
    }>();
    setObjectName(QStringLiteral("frmContact"));
    setAttribute(Qt::WA_DeleteOnClose);
    closeOnlyAfterLastFrame(*this);
    setWindowTitle(QStringLiteral("%1 - Contact Us").arg(CompanyDetails::name()));
    setWindowIcon(programIcon());
    // The caption is its name for screen readers, also while it is minimised
    // (a window's name would follow its icon text then, which is empty).
    setAccessibleName(windowTitle());

    // The whole window, labels included, has the 3-D highlight colour.
    useHighlightBackground(*this);

    const qreal dpi = logicalDpiOf(*this);
    const QFont labelFont = windowFont(FontFamily::msSansSerif(), 12, true);
    auto twips = [dpi](int left, int top, int width, int height) {
        return twipsRect(left, top, width, height, dpi);
    };

    auto *Image1 = new LogoPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Its size is the one the logo was scaled to when building.
    constexpr auto logo = BuiltPictureSizes::contactLogo;
    Image1->setGeometry(twips(120, 120, logo.width, logo.height));

    QLabel *Label1 = makeFixedLabel(this, "Label1",
                            QStringLiteral("Feel free to contact us for any Questions, Queries, or Comments."),
                            labelFont, twips(2520, 120, 2535, 1335));
    QLabel *Label2 = makeFixedLabel(this, "Label2",
                            CompanyDetails::name() + QLatin1Char(' ') + CompanyDetails::postalAddress(),
                            labelFont, twips(240, 1680, 2655, 1215));
    QLabel *Label3 = makeFixedLabel(this, "Label3",
                            QStringLiteral("Tel: %1 Fax: %2 E-Mail: %3")
                                .arg(CompanyDetails::telephone(), CompanyDetails::fax(), CompanyDetails::email()),
                            labelFont, twips(240, 3000, 4935, 615));
    QLabel *Label4 = makeFixedLabel(this, "Label4", QStringLiteral("Website: ") + CompanyDetails::webAddress(), labelFont,
                            twips(240, 3720, 4815, 375));
    for (QLabel *label : {Label1, Label2, Label3})
        keepTextLegible(*label, LabelText::Plain);
    keepTextLegible(*Label4, LabelText::WebAddress);
    // Screen readers say a window's description when it opens and when asked
    // where the user is; the labels, which take no focus, are heard that way.
    QStringList details;
    for (const QLabel *label : {Label1, Label2, Label3, Label4})
        details.append(label->text());
    setAccessibleDescription(details.join(QLatin1Char('\n')));

    resize(twipsSize(clientWidth, clientHeight, dpi));
}
