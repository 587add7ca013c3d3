#pragma once
// What the screenshot program's parts share: the pause before a grab, the writing of a picture into
// its output folder, and the shots of widgets (ScreenshotMakerWidgets.cpp) and of graph tools
// (ScreenshotMakerGraphTools.cpp) that its main runs.
class MainWindow;
class QGraphicsScene;
class QPixmap;
class QString;
class VelmarinApp;
class Workbook;

namespace ZData {
class IDataSource;
}

namespace Screenshots {

// Long enough for posted layouts and the page view's fitting to run before a grab.
constexpr int SettleMs = 400;

// Runs the events of the next ms milliseconds.
void Settle(int ms = SettleMs);
// Saves the picture as name in the output folder; one that cannot be saved is reported.
// The folder the pictures are written into.
QString OutputFolder();
void Write(const QPixmap& picture, const QString& name);
// What a scene holds, with a white margin of 10 around its items.
void WriteScene(QGraphicsScene& scene, const QString& name);

void ShootSelectors(ZData::IDataSource& voltage);
void ShootProductSelectorMenu(ZData::IDataSource& voltage);
void ShootControls();
void ShootWidgetSelectors(ZData::IDataSource& voltage);
void ShootNumberEditors();
void ShootCalculator();
void ShootTextBox();
void ShootVideoWidget();
void ShootPlayerError();
void ShootCameraPreview();
// ScreenshotMakerMovieDisplay.cpp: the movie display's options and its live camera.
void ShootMovieDisplay();
// ScreenshotMakerRecorderPanel.cpp: the recorder's property panel over the scripted camera.
void ShootRecorderPanel();
void ShootMovieFrame();
// ScreenshotMakerMoviePanel.cpp: the movie display playing, with its panel and floating tool bar.
void ShootMoviePanel();
// ScreenshotMakerFilteredMovie.cpp: a movie frame as read and through an overlay's frame filter.
void ShootFilteredMovieFrame();
// ScreenshotMakerImageAnalysis.cpp: the image analysis display on snapshots, the video analysis prompt.
void ShootImageAnalysis();
// ScreenshotMakerMovieSync.cpp: a movie display with its synchronisation prompt open.
void ShootMovieSyncPrompt();
void ShootCodeAddIns();
// ScreenshotMakerImport.cpp: a page of displays as an import of an older experiment writes them.
void ShootImportedPage(MainWindow& window, Workbook& workbook, ZData::IDataSource& voltage);
void ShootRemoteLogging();
// ScreenshotMakerHandheld.cpp: the handheld's file manager with a file selected.
void ShootHandheldFileManager();
// ScreenshotMakerJournal.cpp: the journal in its dock with a snapshot of the first page.
void ShootJournal(MainWindow& window, Workbook& workbook);

void ShootCoordinatesDrag();
void ShootDeltaTool();
void ShootTangentLineTool();
void ShootTextAnnotation();
void ShootSpanCoordinates();
void ShootSlopeTool();
void ShootPredictionSketch();
void ShootCurveFitBoxes();
void ShootCurveFitEditor();
// ScreenshotMakerMovieAnalysis.cpp: a video analysis display on a movie of a run, and a display
// that read its element back.
void ShootMovieAnalysisReopened();
// ScreenshotMakerTrackingFile.cpp: tracking.vlm, a movie in analysis mode with a track, in the output
// folder for scripts/screenshot to open in the program.
void WriteTrackingExperiment(MainWindow& window, VelmarinApp& app);
// ScreenshotMakerMovieAutotrack.cpp: a video analysis display after an automatic tracking run.
void ShootMovieAutotrack();

} // namespace Screenshots
