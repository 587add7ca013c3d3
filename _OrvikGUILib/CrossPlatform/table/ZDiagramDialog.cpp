/*
 * Shows a diagram scene in a view below a tool bar of combo boxes for scale, orientation and
 * alignment. The constructor sets boxes, view and scene to the starting values first and connects
 * the signals last; from then on a change of a box goes through its slot to the view's transform
 * or to the scene.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDiagramDialog.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDiagramScene.h"
#include "framework/core/ui/IUserAsker.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The view shows the scene at a tenth of the chosen percentage: "25%" is a factor of 0.1.
constexpr double ScaleDivisor = 250.0;
} // namespace

ZDiagramDialog::ZDiagramDialog(int orientation, int alignment, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    mToolBar = new QToolBar(this);
    mToolBar->addWidget(new QLabel(QStringLiteral("Scale:"), mToolBar));
    mScale = new QComboBox(mToolBar);
    mScale->addItems({ QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"),
        QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%") });
    mScale->setCurrentIndex(1);
    mToolBar->addWidget(mScale);
    mToolBar->addWidget(new QLabel(QStringLiteral("Orientation:"), mToolBar));
    mOrientation = new QComboBox(mToolBar);
    mOrientation->addItems({ QStringLiteral("Vertical"), QStringLiteral("Horizontal") });
    mOrientation->setCurrentIndex(0);
    mToolBar->addWidget(mOrientation);
    mToolBar->addWidget(new QLabel(QStringLiteral("Alignment:"), mToolBar));
    mAlignment = new QComboBox(mToolBar);
    mAlignment->addItems({ QStringLiteral("Near"), QStringLiteral("Center"), QStringLiteral("Far"),
        QStringLiteral("Binary Tree") });
    mAlignment->setCurrentIndex(1);
    mToolBar->addWidget(mAlignment);

    mScene = new ZDiagramScene(this);
    mScene->setSceneRect(0, 0, 5000, 5000);
    mView = new QGraphicsView(mScene, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mToolBar);
    layout->addWidget(mView);
    setWindowTitle(QStringLiteral("Diagram"));
    // The scale box's signal is not connected yet, so its preset of 25% has to be applied to the
    // view by hand.
    OnSceneScaleChanged(mScale->currentText());

    mScene->SetOrientation(orientation);
    if (orientation == ZDiagramScene::Horizontal)
        mOrientation->setCurrentIndex(1);
    mAlignment->setCurrentIndex(alignment);
    mScene->SetAlignment(alignment);

    // Connected only now, so that the index changes above do not run the slots and set the scene a
    // second time.
    connect(mScale, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ZDiagramDialog::OnSceneScaleIntChanged);
    connect(mOrientation, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ZDiagramDialog::OnSceneOrientationChanged);
    connect(mAlignment, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ZDiagramDialog::OnSceneAlignmentChanged);
}

ZDiagramDialog::~ZDiagramDialog() = default;

int ZDiagramDialog::Run()
{
    return IUserAsker::Instance().RunDialog(this);
}

void ZDiagramDialog::OnSceneScaleIntChanged(int index)
{
    OnSceneScaleChanged(mScale->itemText(index));
}

void ZDiagramDialog::OnSceneScaleChanged(const QString& scale)
{
    bool ok = false;
    // Reads the number before the percent sign, "25" from "25%". Without a sign the index is -1
    // and the whole text is taken. A text that is no number leaves the view as it is.
    const double percent = scale.left(scale.indexOf(QLatin1Char('%'))).toDouble(&ok);
    if (!ok)
        return;
    const QTransform old = mView->transform();
    const double factor = percent / ScaleDivisor;
    // The matrix is built anew from the factor, not multiplied onto the old one, so choices do not
    // add up: 100% gives 0.4 whatever was set before. Only the old translation is carried over.
    mView->setTransform(QTransform(factor, 0, 0, factor, old.dx(), old.dy()));
}

void ZDiagramDialog::OnSceneOrientationChanged(int index)
{
    mScene->SetOrientation(index == 0 ? ZDiagramScene::Vertical : ZDiagramScene::Horizontal);
}

void ZDiagramDialog::OnSceneAlignmentChanged(int index)
{
    // The box's index serves directly as the alignment value, so its entries must keep the order
    // of the scene's constants. The check drops the -1 a combo box reports when nothing is
    // selected.
    if (index >= 0 && index <= ZDiagramScene::BinaryTree)
        mScene->SetAlignment(index);
}
