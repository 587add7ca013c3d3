#pragma once
#include "framework/core/ui/ZAskRequest.h"

// The unsaved-changes question as the main window puts it, with a file name that looks like markup.
inline ZAskRequest MaybeSaveQuestion()
{
    ZAskRequest request;
    request.mId = QStringLiteral("MaybeSave");
    request.mKind = ZAskKind::Warning;
    request.mTitle = QStringLiteral("Velmarin");
    request.mText = QStringLiteral("Save the changes to \"<b>Lab 3</b>.vlm\"?");
    request.mButtons = ZAskButton::Save | ZAskButton::Discard | ZAskButton::Cancel;
    request.mDefaultButton = ZAskButton::Save;
    request.mEscapeButton = ZAskButton::Cancel;
    return request;
}
