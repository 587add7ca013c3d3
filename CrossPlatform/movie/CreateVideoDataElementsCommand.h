#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

class VNVideoPlayer;
namespace ZData {
class IVideoDataSource;
}

// The video data source of a display (made when it has none) and the file set of one run naming
// the display's movie. Undo removes what redo made, restorably; a file set that was there before
// stays and gets its old movie back. Main thread only.
class CreateVideoDataElementsCommand : public QUndoCommand
{
public:
    static constexpr int Id = 34;

    CreateVideoDataElementsCommand(VNVideoPlayer* display, int runNumber,
        ZData::IVideoDataSource* videoDataSource, const QString& sourceName, const QString& text);

    void undo() override;
    void redo() override;

private:
    QPointer<VNVideoPlayer> mDisplay;
    ZData::IVideoDataSource* mGivenSource = nullptr;
    int mRunNumber = 0;
    QUuid mFileSetID;
    QUuid mDataSourceID;
    QString mFileName;
    QString mMovieFile;
    QString mSourceName;
    // The movie the file set named before redo gave it the display's.
    QString mOldMovieFile;
    bool mExistingSeen = false;
    // The run had a file set before the first redo (its movie may be missing): undo keeps it.
    bool mFileSetExisted = false;
};
