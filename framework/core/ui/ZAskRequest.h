#pragma once
#include "framework/core/ui/ZAskButton.h"

#include <QMap>
#include <QString>

class QObject;

// One message-box question put through the user asker. The id names the question for good ("MaybeSave",
// "ImportFailed"): scripts answer by it and logs name it. The text is shown as plain text, never as
// markup, so names from files and devices appear as they are.
struct ZAskRequest
{
    QString mId;
    ZAskKind::Enum mKind = ZAskKind::Information;
    QString mTitle;
    QString mText;
    ZAskButton::Buttons mButtons = ZAskButton::Ok;
    // NoButton: none is the default.
    ZAskButton::Enum mDefaultButton = ZAskButton::NoButton;
    // NoButton: the one EscapeButton() picks.
    ZAskButton::Enum mEscapeButton = ZAskButton::NoButton;
    // Texts shown on some of the buttons in place of their standard ones; the answer still names the
    // standard button.
    QMap<ZAskButton::Enum, QString> mButtonTexts;
    // Empty: no check box.
    QString mCheckBoxText;
    bool mChecked = false;
    // The window the question belongs to; null for the application.
    QObject* mParent = nullptr;

    // The answer when the question is closed without a choice: the escape button when one is set,
    // else the only button, else Cancel, No, Close or Abort, the first one offered.
    ZAskButton::Enum EscapeButton() const;
};
