/*
 * Builds the requests for the video error box and the video question and passes them to the user
 * asker. VideoRequest fills in what both share; each caller then adds its buttons and defaults
 * before asking.
 */
#include "video/services/VideoMessageBoxes.h"

#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QDebug>

namespace {

constexpr int OkText = 5012;
constexpr int CloseText = 5013;
constexpr int VideoTitleText = 11022;

// Sets the text of the Ok button but not which buttons appear; the caller must set mButtons.
ZAskRequest VideoRequest(const QString& id, ZAskKind::Enum kind, const QString& message)
{
    ZAskRequest request;
    request.mId = id;
    request.mKind = kind;
    request.mTitle = ZResourceManager::GetString(VideoTitleText);
    request.mText = message;
    request.mButtonTexts.insert(ZAskButton::Ok, ZResourceManager::GetString(OkText));
    return request;
}

} // namespace

void ShowVideoErrorBox(const QString& message)
{
    // Logged before asking, so the message is on record whatever becomes of the box.
    qWarning().noquote() << QStringLiteral("Video error: %1").arg(message);
    ZAskRequest request = VideoRequest(QStringLiteral("VideoError"), ZAskKind::Critical, message);
    request.mButtons = ZAskButton::Ok;
    request.mDefaultButton = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
}

int AskVideoQuestion(const QString& message)
{
    ZAskRequest request = VideoRequest(QStringLiteral("VideoQuestion"), ZAskKind::Question, message);
    request.mButtons = ZAskButton::Ok | ZAskButton::Cancel;
    // The Cancel button carries the "close" text, while its code stays Cancel.
    request.mButtonTexts.insert(ZAskButton::Cancel, ZResourceManager::GetString(CloseText));
    request.mDefaultButton = ZAskButton::Ok;
    request.mEscapeButton = ZAskButton::Cancel;
    const ZAskAnswer answer = IUserAsker::Instance().Ask(request);
    // Any answer other than Ok counts as Cancel.
    return answer.mButton == ZAskButton::Ok ? int(ZAskButton::Ok) : int(ZAskButton::Cancel);
}
