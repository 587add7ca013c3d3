// The image analysis display on a run's camera snapshots (pickers, picture and time caption) and the
// empty video analysis display with its prompt.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/movie/VNImageAnalysis.h"
#include "CrossPlatform/movie/VNVideoAnalysis.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/paths/ProgramPaths.h"
#include "video/services/datasources/ZVideoSnapshotDataSource.h"
#include "video/services/datasources/ZVideoSnapshotSet.h"

#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPainter>

namespace Screenshots {

namespace {

// A picture a camera could have taken: a sky, a ground and a ball at a place of its own.
QString WriteSnapshotPicture(int index)
{
    QImage picture(320, 240, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 160);
    sky.setColorAt(0, QColor(120, 170, 230));
    sky.setColorAt(1, QColor(220, 235, 250));
    painter.fillRect(0, 0, 320, 160, sky);
    painter.fillRect(0, 160, 320, 80, QColor(110, 160, 90));
    painter.setBrush(QColor(220, 60, 40));
    painter.setPen(Qt::NoPen);
    // The ball moves down to the right from picture to picture: index 0 puts it at (60, 60), 1 at
    // (140, 90) and 2 at (220, 120), still over the sky.
    painter.drawEllipse(QPointF(60 + 80 * index, 60 + 30 * index), 18, 18);
    // Painting has to be over before the image is saved.
    painter.end();
    const QString name = QStringLiteral("screenshot-snapshot-%1.png").arg(index);
    picture.save(GetContentFolder(ContentImages).filePath(name), "PNG");
    // The file is written to the images content folder, but the snapshot gets this relative path.
    return QStringLiteral("images/") + name;
}

} // namespace

// Builds a snapshot source with one set of three pictures, shoots the display on it, then removes
// the source and shoots a new video analysis display. An early return leaves out both pictures.
void ShootImageAnalysis()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !HasStagingDir()) {
        qWarning("screenshots: no repository or staging folder for the image analysis display");
        return;
    }
    const ZDataToken token = repository->CreateVideoSnapshotSource(QStringLiteral("Camera snapshots"), true);
    auto* source = dynamic_cast<ZVideoSnapshotDataSource*>(repository->GetDataSource(token.GetEUID()));
    if (!source)
        return;
    // The run is just a fresh id that ties the set to its snapshots; no run is created in the
    // experiment.
    const QUuid runId = QUuid::createUuid();
    source->CreateSnapshotSet(runId, 1);
    if (ZVideoSnapshotSet* run = source->GetSnapshotSet(runId)) {
        // Gives times of 1.25, 2.5 and 3.75 s, with a picture of its own for each.
        for (int index = 0; index < 3; ++index)
            run->AddSnapshot(1.25 * (index + 1), WriteSnapshotPicture(index));
    }
    {
        QGraphicsScene scene;
        auto* display = new OrvikVideo::VNImageAnalysis(nullptr);
        scene.addItem(display);
        display->setGeometry(0, 0, 480, 360);
        display->SetDisplayMode(VNVideoPlayer::DisplayModeSnapshotSource);
        display->ShowAnalysisTools(false, false);
        Settle();
        WriteScene(scene, QStringLiteral("image-analysis-snapshots.png"));
        // The display goes before the source it shows is deleted from the repository below.
        delete display;
    }
    repository->DeleteDataSource(token.GetEUID(), false);

    // A second scene, so nothing of the snapshot display gets into this picture.
    QGraphicsScene scene;
    auto* analysis = new OrvikVideo::VNVideoAnalysis(nullptr);
    scene.addItem(analysis);
    analysis->setGeometry(0, 0, 480, 320);
    Settle();
    WriteScene(scene, QStringLiteral("video-analysis-prompt.png"));
    delete analysis;
}

} // namespace Screenshots
