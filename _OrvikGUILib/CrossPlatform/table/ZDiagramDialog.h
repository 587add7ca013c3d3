#pragma once
#include <QDialog>

class QComboBox;
class QGraphicsView;
class QToolBar;
class ZDiagramScene;

// The modal dialog that shows a structure diagram in a zoomable view, with a tool bar choosing the
// scale, the orientation and the arrangement. It owns its scene. GUI thread.
class ZDiagramDialog : public QDialog
{
    Q_OBJECT

public:
    // Orientation 1 horizontal or 2 vertical; alignment 0 to 3 as the scene takes them.
    ZDiagramDialog(int orientation, int alignment, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~ZDiagramDialog() override;

    ZDiagramScene* GetScene() const { return mScene; }
    QGraphicsView* GetView() const { return mView; }
    QComboBox* GetScaleBox() const { return mScale; }
    QComboBox* GetOrientationBox() const { return mOrientation; }
    QComboBox* GetAlignmentBox() const { return mAlignment; }
    QToolBar* GetToolBar() const { return mToolBar; }

    // Runs the dialog modally through the program's asker; its result.
    int Run();

public slots:
    void OnSceneScaleIntChanged(int index);
    void OnSceneScaleChanged(const QString& scale);
    void OnSceneOrientationChanged(int index);
    void OnSceneAlignmentChanged(int index);

private:
    ZDiagramScene* mScene = nullptr;
    QGraphicsView* mView = nullptr;
    QToolBar* mToolBar = nullptr;
    QComboBox* mScale = nullptr;
    QComboBox* mOrientation = nullptr;
    QComboBox* mAlignment = nullptr;
};
