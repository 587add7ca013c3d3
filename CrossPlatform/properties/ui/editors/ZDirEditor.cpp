/*
 * Keeps one path in mDir and shows it through UpdatePathText, which rebuilds the line's text and
 * the tool tips from that path. Initialize and SetValue take the path from outside without a
 * signal. A click puts the question to the user asker, and an accepted answer replaces mDir and
 * emits ValueChanged, after which GetValue gives the new path. Initialize has to run before the
 * first click, as it brings the options that choose between a folder and a file.
 */
#include "CrossPlatform/properties/ui/editors/ZDirEditor.h"
#include "CrossPlatform/properties/DirMetaType.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZFileRequest.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QVariant>

namespace {
// The style's open-button icon, kept on the style: a style reads the icon's picture files again for
// every request, and every row of a property dialog that holds a folder makes an editor.
QIcon OpenButtonIcon(QStyle* style)
{
    static const char* const KeptIcon = "ZDirEditorOpenButtonIcon";
    const QVariant kept = style->property(KeptIcon);
    // A property not yet set reads as an invalid QVariant, which converts to no icon, so the first
    // request for each style object goes on to standardIcon.
    if (kept.canConvert<QIcon>())
        return kept.value<QIcon>();
    const QIcon icon = style->standardIcon(QStyle::SP_DialogOpenButton);
    style->setProperty(KeptIcon, QVariant::fromValue(icon));
    return icon;
}
} // namespace

ZDirEditor::ZDirEditor(QWidget* parent)
    : QFrame(parent)
    , mLineEdit(new QLineEdit(this))
    , mButton(new ZToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLineEdit);
    layout->addWidget(mButton);
    mLineEdit->setReadOnly(true);
    mLineEdit->setFrame(false);
    mLineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mButton->setObjectName(QStringLiteral("ZDirEditorOpenButton"));
    mButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    mButton->setAutoRaise(true);
    mButton->setCheckable(false);
    mButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    mButton->setIcon(OpenButtonIcon(style()));
    connect(mButton, &QToolButton::clicked, this, &ZDirEditor::SlotClicked);
}

void ZDirEditor::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !value.canConvert<QDir>())
        return;
    mDir = value.value<QDir>();
    mOptions = item->GetFileDialogOptions();
    mFilters = item->GetFileDialogFilters();
    if (!item->mIcon.isNull())
        mButton->setIcon(item->mIcon);
    mTitle = item->propertyName();
    UpdatePathText();
}

void ZDirEditor::SetValue(const QVariant& value)
{
    if (!value.canConvert<QDir>())
        return;
    mDir = value.value<QDir>();
    UpdatePathText();
}

void ZDirEditor::SlotClicked()
{
    // This one flag picks the dialog, drops the name filters for folders and decides below which
    // kind of answer is accepted.
    const bool folder = (mOptions & QFileDialog::ShowDirsOnly) != 0;
    ZFileRequest request;
    request.mId = QStringLiteral("ZDirEditor");
    request.mTitle = mTitle;
    request.mStart = mDir.absolutePath();
    request.mFilter = folder ? QString() : mFilters;
    request.mParent = this;
    // The editor may be deleted while the question is open. The guard is null then, and the slot
    // returns before it touches a member.
    QPointer<ZDirEditor> self(this);
    const QString answer = folder ? IUserAsker::Instance().ChooseFolder(request)
                                  : IUserAsker::Instance().ChooseOpenFile(request);
    if (!self || answer.isEmpty())
        return;
    const QFileInfo chosen(answer);
    // The kind must match the question: a file answered to a folder question is refused, and so is
    // a folder answered to a file question.
    if (!chosen.exists() || chosen.isDir() != folder) {
        qWarning().noquote() << QStringLiteral("Chosen path does not exist: ") + answer;
        return;
    }
    setToolTip(answer);
    mLineEdit->setToolTip(answer);
    // Stored before the signal, so that a receiver calling GetValue gets the new path. For a file
    // the QDir only carries the path.
    mDir = QDir(answer);
    emit ValueChanged();
}

void ZDirEditor::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The width decides how much is elided, so the text is cut anew from the full path and not
    // from the text already shortened.
    UpdatePathText();
}

void ZDirEditor::UpdatePathText()
{
    const QString path = mDir.absolutePath();
    setToolTip(path);
    mLineEdit->setToolTip(path);
    const QMargins margins = mLineEdit->textMargins();
    const int width = mLineEdit->width() - margins.left() - margins.right();
    mLineEdit->setText(fontMetrics().elidedText(path, Qt::ElideMiddle, width));
}
