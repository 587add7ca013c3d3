#pragma once
#include "CrossPlatform/import/handheld/HVXDataDisplayImport.h"

#include <QStringList>

// The handheld's notes as text boxes, one note per page. Main thread.
class HVXTextImport : public HVXDataDisplayImport
{
public:
    explicit HVXTextImport(const HVXExperimentImport& importer);

    void AddNote(const QString& note) { mNotes.append(note); }
    const QStringList& GetNotes() const { return mNotes; }
    void SetCurrentNote(const QString& note) { mCurrentNote = note; }

    void WriteItems(QDomElement& page) override;
    void WriteItemElement(QDomElement& item, const QRectF& bounds) const;

    // The note as text box content: the file's text shown as it stands, never as markup.
    static QString NoteHtml(const QString& note);

private:
    QString mCurrentNote;
    bool mShowFrame = false;
    QStringList mNotes;
};
