#pragma once
#include <QPointer>
#include <QTabBar>

#include <QLineEdit>
class Workbook;

// The workbook's tab bar: renames the current tab in place, remembers the tab that was current before
// the last change, and shows a close button on the current tab only, enabled unless its page is
// locked or an action runs on it. Main thread only.
class WorkBookTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit WorkBookTabBar(Workbook* workbook);

    int GetPreviousIndex() const { return mPreviousIndex; }
    // The close button on the side the style gives close buttons; nothing for a tab without one.
    void SetCloseButtonEnabled(int index, bool enabled);
    // Hides both buttons of every tab but the current one.
    void HideOtherTabButtons();
    // The style's side of close buttons, and the other one.
    ButtonPosition CloseButtonSide() const;
    ButtonPosition OtherButtonSide() const;
    // The in-place editor while it is open; null otherwise.
    QLineEdit* GetEditor() const { return mEditor; }

signals:
    void EditingFinished(QString newName, QString oldName);

public slots:
    // Opens an editor over the current tab with its page's name; Enter reports the result, Escape or
    // leaving the editor without Enter drops it.
    void StartEditing();

protected:
    void tabLayoutChange() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnCurrentChanged(int index);
    void OnEditorReturn();

private:
    void CloseEditor();
    void UpdateCloseButtons();

    Workbook* mWorkbook;
    int mPreviousIndex = -1;
    int mCurrentIndex = -1;
    QPointer<QLineEdit> mEditor;
    QString mOldName;
};
