#pragma once
#include <QUuid>

class IEmbeddableContent;
class QString;
class QUndoCommand;
class WorkbookItem;

// What pages ask of the camera devices and of the movie and video-analysis displays. Until those
// displays and the device enumerator's process-wide instance reach the workbook, every operation
// but the movie chooser answers "none", so the page's camera and movie commands change nothing.
// Main thread only.
class PageVideoServices
{
public:
    // The identifier of the camera of that description; null when none is known.
    static QUuid GetCameraId(const QString& description);
    // The camera's name as the user sees it; empty when none is known.
    static QString GetCameraName(const QUuid& camera);
    // Asks for a movie file to open; false, path emptied, when the user cancels.
    static bool ChooseMovieFile(QString& path);
    // Whether the item frames a video-analysis display.
    static bool HoldsVideoAnalysis(const WorkbookItem* item);
    // The undo command switching the display's camera, owned by the caller; null when the display
    // cannot switch.
    static QUndoCommand* MakeChangeCameraCommand(
        IEmbeddableContent* display, const QUuid& camera, const QString& title);
    // The undo command replacing the display's movie by the file, owned by the caller; null when the
    // display cannot replace it.
    static QUndoCommand* MakeReplaceVideoCommand(
        IEmbeddableContent* display, const QString& fileName, const QString& title);
    // Hands the file and its command to the display, which pushes the command; false, leaving the
    // command with the caller, when the display takes none.
    static bool ReplaceVideoFile(IEmbeddableContent* display, const QString& fileName, QUndoCommand* command);
};
