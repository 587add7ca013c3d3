#include "framework/core/ui/ZAskRequest.h"

ZAskButton::Enum ZAskRequest::EscapeButton() const
{
    if (mEscapeButton != ZAskButton::NoButton)
        return mEscapeButton;
    const unsigned int offered = mButtons;
    // A single bit: the only button.
    if (offered != 0 && (offered & (offered - 1)) == 0)
        return ZAskButton::Enum(offered);
    for (ZAskButton::Enum button :
        { ZAskButton::Cancel, ZAskButton::No, ZAskButton::Close, ZAskButton::Abort }) {
        if (mButtons.testFlag(button))
            return button;
    }
    return ZAskButton::NoButton;
}
