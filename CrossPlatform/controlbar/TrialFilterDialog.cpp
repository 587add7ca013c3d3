/*
 * Turns the ticked rows of a trial tree into a list of trial numbers. The constructor builds the
 * widgets and connects the tree's selection signal to a slot that recomputes the result from
 * scratch by walking the rows, so nothing is carried over from one tick to the next. The slot also
 * shows the trials in a label and keeps the OK button disabled while the list is empty. The caller
 * reads the list after the dialog has been accepted.
 */
#include "CrossPlatform/controlbar/TrialFilterDialog.h"

#include "CrossPlatform/controlbar/TrialSelectionWidget.h"
#include "CrossPlatform/controlbar/TrialSelectionWidgetItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int SelectAllTextId = 13495;
constexpr int DeselectAllTextId = 13496;
constexpr int OkTextId = 5012;
constexpr int CancelTextId = 5013;

// The layout that receives the item owns it. It takes up the spare width, which keeps the top
// buttons left and the bottom ones right.
QSpacerItem* Spacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

TrialFilterDialog::TrialFilterDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TrialFilterDialog"));
    setWindowTitle(QStringLiteral("?Trial Filter?"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Takes three quarters of a main window's size, 1600 by 900 giving 1200 by 675; with another
    // parent or none, Qt picks the size.
    if (auto* window = qobject_cast<QMainWindow*>(parent))
        resize(int(std::lround(window->width() * 0.75)), int(std::lround(window->height() * 0.75)));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* selectAll = new QPushButton(ZResourceManager::GetString(SelectAllTextId), this);
    auto* deselectAll = new QPushButton(ZResourceManager::GetString(DeselectAllTextId), this);
    top->addWidget(selectAll);
    top->addWidget(deselectAll);
    top->addItem(Spacer());
    layout->addLayout(top);

    mTree = new TrialSelectionWidget(this);
    layout->addWidget(mTree);
    connect(selectAll, &QPushButton::clicked, mTree, &TrialSelectionWidget::OnSelectAll);
    connect(deselectAll, &QPushButton::clicked, mTree, &TrialSelectionWidget::OnDeselectAll);
    connect(mTree, &TrialSelectionWidget::DataSelectionsChanged, this,
        &TrialFilterDialog::OnDataSelectionsChanged);

    auto* bottom = new QHBoxLayout;
    mResultLabel = new QLabel(QStringLiteral("OK"), this);
    mResultLabel->setTextFormat(Qt::PlainText);
    mOkButton = new QPushButton(ZResourceManager::GetString(OkTextId), this);
    auto* cancel = new QPushButton(ZResourceManager::GetString(CancelTextId), this);
    bottom->addWidget(mResultLabel);
    bottom->addItem(Spacer());
    bottom->addWidget(mOkButton);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    connect(mOkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Comes after the widgets because it writes to the OK button and the label, which must exist
    // by then.
    OnDataSelectionsChanged(nullptr, false);
    mResult = AllTrials();
}

QVector<int> TrialFilterDialog::SelectedTrials() const
{
    return mResult.mTrials;
}

// Without a manager the list stays empty, which disables the OK button.
TrialFilterRecord TrialFilterDialog::AllTrials() const
{
    TrialFilterRecord all;
    all.mId = TrialFilterRecord::MarkerId();
    if (ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager())
        for (uint32_t trial : manager->GetTrialNumbers())
            all.mTrials.append(int(trial));
    return all;
}

void TrialFilterDialog::OnDataSelectionsChanged(TrialSelectionWidgetItem*, bool)
{
    QList<QTreeWidgetItem*> ticked;
    // The iterator yields a parent before its children, and the grouping below relies on meeting a
    // parameter before its values.
    for (QTreeWidgetItemIterator it(mTree); *it != nullptr; ++it)
        if ((*it)->checkState(0) != Qt::Unchecked)
            ticked.append(*it);

    TrialFilterRecord result;
    if (ticked.isEmpty()) {
        result = AllTrials();
    } else {
        QUuid parameter;
        TrialFilterRecord accumulated;
        TrialFilterRecord intersection;
        bool first = true;
        // With parameter A ticked for trials 1, 2, 3 and B for 2, 3, 4, reaching B moves A's list
        // into intersection and starts B's; the merge after the loop then leaves 2, 3.
        for (QTreeWidgetItem* row : ticked) {
            const TrialFilterRecord record
                = TrialFilterRecord::FromBytes(row->data(0, Qt::UserRole).toByteArray());
            if (record.mKind == TrialFilterRecord::ParameterKind) {
                parameter = record.mId;
                if (!first) {
                    // A null id means no parameter has been finished yet, so the first list is
                    // taken over whole instead of being intersected with nothing.
                    if (intersection.mId.isNull())
                        intersection = accumulated;
                    else
                        intersection.Merge(accumulated);
                }
                first = false;
                accumulated = TrialFilterRecord();
                accumulated.mId = parameter;
            } else if (!parameter.isNull() && record.mId == parameter) {
                // Values of a parameter whose own row is unticked never match the current id.
                accumulated.Merge(record);
            }
        }
        // No further parameter row follows to fold in the last list, so it is done here; the
        // trials keep that last list's order.
        if (!intersection.mId.isNull())
            accumulated.Merge(intersection);
        else if (accumulated.mId.isNull())
            accumulated = AllTrials();
        result = accumulated;
    }
    mResult = result;
    mOkButton->setEnabled(!mResult.mTrials.isEmpty());
    mResultLabel->setText(mResult.mTrials.isEmpty() ? QStringLiteral("?No trials match the filter?")
                                                    : TrialFilterRecord::TrialListText(mResult.mTrials));
}
