/*
 * Logs the message, then puts it to the user through the shared asker.
 */
#include "video/services/VideoErrorBox.h"

#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QDebug>

namespace OrvikVideo {

void ShowVideoErrorBox(const QString& message)
{
    // Logged before asking, so the text is in the log even while the question is still open.
    qWarning().noquote() << QStringLiteral("Video error: %1").arg(message);
    ZAskRequest request;
    request.mId = QStringLiteral("VideoError");
    request.mKind = ZAskKind::Critical;
    request.mText = message;
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
}

} // namespace OrvikVideo
