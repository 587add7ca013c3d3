#pragma once
#include <QPointer>
#include <QTabBar>

class Workbook;
class ZLineEdit;

// The workbook's tab bar: a double-click (or the workbook's rename command) lays an editor over the
// current tab whose typing the tab follows at once; when editing ends with a changed name the bar
// reports the new and the old name. The close button shows on the current tab only, enabled unless its
// page is locked, records or generates. Main thread only.
class WorkBookTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit WorkBookTabBar(Workbook* workbook);

    // The current index before the last change of tab (also recorded at a mouse press or a tab
    // insertion), moved along with its tab.
    int GetPreviousIndex() const { return mPreviousIndex; }
    // The close button on the side the style gives close buttons; nothing for a tab without one.
    void SetCloseButtonEnabled(int index, bool enabled);
    // Hides both buttons of every tab but the current one.
    void HideInactiveTabButtons();
    // Shows the current tab's close button, enabled when its page may be closed, and hides the
    // previous tab's.
    void UpdateCloseButtons(int previous, int current);
    // The style's side of close buttons, and the other one.
    ButtonPosition CloseButtonSide() const;
    ButtonPosition OtherButtonSide() const;
    // The in-place editor, hidden while not editing.
    ZLineEdit* GetEditor() const { return mEditor; }
    bool IsEditing() const { return mEditing; }
    int GetEditedIndex() const { return mEditedIndex; }

signals:
    // Only for a changed name; an empty one is a name like any other.
    void EditingFinished(QString newTabName, QString oldTabName);

public slots:
    void EditingFinished();
    void EditingCanceled();
    void cycleLeft();
    void cycleRight();
    void currentIndexChanged(int index);
    void StartEditing();
    void SlotTextEdited(QString text);
    void SlotTabMoved(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void customEvent(QEvent* event) override;
    void tabInserted(int index) override;
    void tabLayoutChange() override;

private:
    void PlaceEditor();
    // The tab text showing a name: plain text on one line.
    void ShowName(int index, const QString& name);

    int mEditedIndex = -1;
    bool mEditing = false;
    ZLineEdit* mEditor = nullptr;
    QString mOldName;
    QPointer<Workbook> mWorkbook;
    int mPreviousIndex = -1;
    int mCurrentIndex = -1;
};
