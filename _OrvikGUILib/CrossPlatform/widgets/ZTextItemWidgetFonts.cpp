/*
 * Changes font sizes, which are held either in points (legacy fonts) or in pixels. StepFontSize
 * alters the item's own font, while ConvertFonts goes through the document's fragments when the
 * appearance switches between the two units. Going to pixels stores each point size in
 * mLegacySizes by document position, and going back reads it from there, so the way back depends
 * on an earlier conversion of the same widget.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLTextObject.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QVector>

void ZTextItemWidget::StepFontSize(int delta)
{
    QFont font = GetTextFont();
    const QFontInfo resolved(font);
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    if (appearance && appearance->IsUsingLegacyFonts()) {
        // pointSize() is -1 for a font sized in pixels, and the resolved size then stands in. A
        // step from 1 by -1 gives 0 and changes nothing.
        const int points = (font.pointSize() > 0 ? font.pointSize() : resolved.pointSize()) + delta;
        if (points <= 0)
            return;
        font.setPointSize(points);
    } else {
        // A font sized in points steps from the pixels it resolves to.
        const int pixels = (font.pixelSize() > 0 ? font.pixelSize() : resolved.pixelSize()) + delta;
        if (pixels < 1)
            return;
        font.setPixelSize(pixels);
    }
    SetTextFont(font);
    mTextItem->update();
}

void ZTextItemWidget::SetFollowLegacyFonts(bool follow)
{
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    if (!appearance)
        return;
    // Unique, so repeated calls do not convert the document twice for one switch.
    if (follow)
        connect(appearance, &IGUIAppearance::UpdateLegacyFonts, this, &ZTextItemWidget::UpdateLegacyFonts,
            Qt::UniqueConnection);
    else
        disconnect(appearance, &IGUIAppearance::UpdateLegacyFonts, this, &ZTextItemWidget::UpdateLegacyFonts);
}

void ZTextItemWidget::UpdateLegacyFonts(bool isUsingLegacyFonts, bool isRecoverable)
{
    if (isRecoverable) {
        ConvertFonts(isUsingLegacyFonts);
        return;
    }
    // Fonts of an older experiment being read are made legacy for good.
    const IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace || !workspace->IsLoadingExperiment() || !isUsingLegacyFonts)
        return;
    QTextDocument* document = GetDocument();
    const bool undoRedo = document->isUndoRedoEnabled();
    // Keeps the conversion from becoming an undo step. Turning undo off also clears the document's
    // undo history, which turning it on again does not bring back.
    document->setUndoRedoEnabled(false);
    ConvertFonts(true);
    document->setUndoRedoEnabled(undoRedo);
}

void ZTextItemWidget::ConvertFonts(bool toLegacy)
{
    struct Change
    {
        int mStart;
        int mEnd;
        QTextCharFormat mFormat;
        bool mBlock;
    };
    // Gathered before any is applied: applying merges fragments under a running iterator.
    QVector<Change> changes;
    QTextDocument* document = GetDocument();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // An empty paragraph holds only its separator and has no fragments. Its block character
        // format carries the size for text typed there.
        if (block.length() <= 1) {
            QTextCharFormat format = block.charFormat();
            if (ConvertFormat(format, block.position(), toLegacy))
                changes.append({ block.position(), block.position(), format, true });
            continue;
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            // Formula characters keep their format; only text is converted.
            if (!fragment.isValid() || format.objectType() == ZMathMLTextObject::FormulaObjectType)
                continue;
            if (ConvertFormat(format, fragment.position(), toLegacy))
                changes.append(
                    { fragment.position(), fragment.position() + fragment.length(), format, false });
        }
    }
    QTextCursor cursor(document);
    // Groups the changes into one edit. Formats do not move text, so the gathered positions stay
    // valid throughout: a fragment at 4 of length 5 is still 4 to 9.
    cursor.beginEditBlock();
    for (const Change& change : qAsConst(changes)) {
        cursor.setPosition(change.mStart);
        if (change.mBlock) {
            cursor.setBlockCharFormat(change.mFormat);
        } else {
            cursor.setPosition(change.mEnd, QTextCursor::KeepAnchor);
            // Replaces the whole format rather than merging, because a merge could not take away
            // the size property that ConvertFormat cleared.
            cursor.setCharFormat(change.mFormat);
        }
    }
    cursor.endEditBlock();
}

// Changes the format in place and returns whether it is to be applied. The key is the fragment's
// start: 12 points at position 4 are stored as 4 to 12, and on the way back only a fragment
// starting at 4 gets 12 again. A position with no stored size is left alone.
bool ZTextItemWidget::ConvertFormat(QTextCharFormat& format, int position, bool toLegacy)
{
    if (!toLegacy) {
        // Text without a size of its own takes the default font's, so a size can be worked out for
        // it too.
        const QFontInfo resolved(format.font().resolve(GetDocument()->defaultFont()));
        mLegacySizes.insert(position, resolved.pointSize());
        format.clearProperty(QTextFormat::FontPointSize);
        format.setProperty(QTextFormat::FontPixelSize, resolved.pixelSize());
        return true;
    }
    const auto remembered = mLegacySizes.constFind(position);
    if (remembered == mLegacySizes.constEnd())
        return false;
    format.setFontPointSize(remembered.value());
    format.clearProperty(QTextFormat::FontPixelSize);
    return true;
}
