/*
 * Runs the movie file chooser and recognises items that hold a video analysis; the other
 * operations ignore their arguments and return a null, empty or false result.
 */
#include "CrossPlatform/workbook/PageVideoServices.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZFileRequest.h"

#include <QStringList>

QUuid PageVideoServices::GetCameraId(const QString&)
{
    return QUuid();
}

QString PageVideoServices::GetCameraName(const QUuid&)
{
    return QString();
}

bool PageVideoServices::ChooseMovieFile(QString& path)
{
    ZFileRequest request;
    request.mId = QStringLiteral("ChooseMovieFile");
    request.mTitle = ZResourceManager::GetString(10312);
    request.mStart = path;
    // Qt's file dialogs take several filters as one string with two semicolons between them.
    request.mFilter = QStringList { ZResourceManager::GetString(10186), ZResourceManager::GetString(10184),
        QStringLiteral("*.*") }
                          .join(QStringLiteral(";;"));
    // The path is both the starting place and the result, so a caller that needs the old path
    // after a cancel must keep its own copy.
    path = IUserAsker::Instance().ChooseOpenFile(request);
    return !path.isEmpty();
}

bool PageVideoServices::HoldsVideoAnalysis(const WorkbookItem* item)
{
    // Tested from left to right: a null item or one without content gives false before the class
    // name is asked for.
    return item && item->GetContent() && item->GetContentClassName() == DisplayClassNames::VideoAnalysisClass;
}

QUndoCommand* PageVideoServices::MakeChangeCameraCommand(IEmbeddableContent*, const QUuid&, const QString&)
{
    return nullptr;
}

QUndoCommand* PageVideoServices::MakeReplaceVideoCommand(IEmbeddableContent*, const QString&, const QString&)
{
    return nullptr;
}

bool PageVideoServices::ReplaceVideoFile(IEmbeddableContent*, const QString&, QUndoCommand*)
{
    return false;
}
