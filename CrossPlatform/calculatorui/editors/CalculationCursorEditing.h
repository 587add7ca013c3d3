#pragma once
class QAction;
class QString;
class QTextCursor;
class QTextDocument;

// The editing steps both calculator formula editors share, on a cursor of the editor's document: a data
// reference "[...]" moves and deletes as one unit, and a model range goes in at the cursor or, into an
// empty document, as a new named model range.

// The cursor jumps over the reference it stands at, towards the text's start or its end; false, and the
// cursor unchanged, when it stands at none.
bool MoveOverReference(QTextCursor& cursor, bool towardsStart, bool keepAnchor);
// The whole reference before (backwards) or after the cursor goes; false without a selection-free cursor
// at a reference.
bool RemoveReferenceAt(QTextCursor& cursor, bool backwards);
// The model range's definition at the cursor; an empty document gets a new model-range name, "=" and the
// definition. False when nothing was inserted.
bool InsertModelRangeAt(const QTextDocument& document, QTextCursor& cursor, const QString& text);

// The unit "(...)" or run ", ..." part of the reference under the pointer, in document positions; unit
// and run starts are those of the reference's parts, -1 for none.
struct ReferencePart
{
    bool mUnit = false;
    int mStart = -1;
    int mEnd = -1;
    int mUnitStart = -1;
    int mRunStart = -1;
};
// False when the pointer is on neither part of a reference.
bool ReferencePartAt(const QTextCursor& pointer, ReferencePart& part);
// A unit or run menu's choice as it is written, not as the menu shows it.
QString MenuChoiceText(const QAction* action);
