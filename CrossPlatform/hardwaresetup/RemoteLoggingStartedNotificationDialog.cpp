/*
 * Lays out a notice from translated texts: an opening that depends on whether the start is
 * deferred, a bold heading, and three paragraphs on getting the data back. Its one button accepts
 * the dialog; nothing is reported beyond that.
 */
#include "CrossPlatform/hardwaresetup/RemoteLoggingStartedNotificationDialog.h"

#include "framework/core/language/ZResourceManager.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int NoticeTitleText = 13032;
constexpr int NoticeStartedText = 13075;
constexpr int NoticeDeferredFirst = 13488;
constexpr int NoticeDeferredSecond = 13489;
constexpr int NoticeDeferredThird = 13490;
constexpr int NoticeHeadingText = 13076;
constexpr int NoticeHowToFirst = 13077;
constexpr int NoticeHowToSecond = 13078;
constexpr int NoticeHowToThird = 13079;
constexpr int NoticeOkText = 5012;
constexpr int NoticeMinimumWidth = 350;

// Plain text is the default, so translations show their characters as they are; only a caller that
// builds its own markup asks for rich text.
QLabel* NoticeLabel(const QString& text, QWidget* parent, Qt::TextFormat format = Qt::PlainText)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(format);
    label->setWordWrap(true);
    return label;
}

} // namespace

RemoteLoggingStartedNotificationDialog::RemoteLoggingStartedNotificationDialog(bool deferred, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RemoteLoggingStartedNotificationDialog"));
    setWindowTitle(ZResourceManager::GetString(NoticeTitleText));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    // The deferred opening joins three texts with spaces. One arg() call fills all three places in
    // a single pass, so a percent sign with a digit inside a translation is not taken for a
    // further place.
    const QString first = deferred ? QStringLiteral("%1 %2 %3")
                                         .arg(ZResourceManager::GetString(NoticeDeferredFirst),
                                             ZResourceManager::GetString(NoticeDeferredSecond),
                                             ZResourceManager::GetString(NoticeDeferredThird))
                                   : ZResourceManager::GetString(NoticeStartedText);
    layout->addWidget(NoticeLabel(first, this));
    // The heading is the one rich text here, so its translation is escaped first: an ampersand or
    // angle bracket then shows as itself instead of being read as markup.
    layout->addWidget(NoticeLabel(
        QStringLiteral("<b>%1</b>").arg(ZResourceManager::GetString(NoticeHeadingText).toHtmlEscaped()), this,
        Qt::RichText));
    layout->addWidget(NoticeLabel(ZResourceManager::GetString(NoticeHowToFirst), this));
    layout->addWidget(NoticeLabel(ZResourceManager::GetString(NoticeHowToSecond), this));
    layout->addWidget(NoticeLabel(ZResourceManager::GetString(NoticeHowToThird), this));
    // Takes up the spare height, which keeps the texts together at the top and the button at the
    // bottom when the window grows.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    buttons->addButton(ZResourceManager::GetString(NoticeOkText), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Wrapped labels can shrink to a narrow, tall column; the minimum width prevents that.
    setMinimumWidth(NoticeMinimumWidth);
}
