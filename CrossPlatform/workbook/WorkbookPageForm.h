#pragma once
class PageControlBar;
class PageDisplayPalette;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QString;
class QToolButton;
class QVBoxLayout;
class WorkbookPageContentView;

namespace Ui {

// The page's form: the content area between the tool palette's placeholder and the display palette,
// and the control bar below it, each palette with an ellipsis button that stands in for it while it is
// closed.
class WorkbookPage
{
public:
    QGridLayout* gridLayout = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* ContentAreaLayout = nullptr;
    QToolButton* ToolPaletteEllipsisButton = nullptr;
    QFrame* ToolPalette = nullptr;
    WorkbookPageContentView* PageView = nullptr;
    PageDisplayPalette* DisplayPalette = nullptr;
    QToolButton* DisplayPaletteEllipsisButton = nullptr;
    QHBoxLayout* ControlBarLayout = nullptr;
    QToolButton* ControlBarEllipsisButton = nullptr;
    PageControlBar* ControlBar = nullptr;

    void setupUi(QFrame* page);

private:
    static QToolButton* EllipsisButton(QFrame* page, const QString& name);
};

} // namespace Ui
