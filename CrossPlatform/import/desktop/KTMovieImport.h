#pragma once
#include "CrossPlatform/import/desktop/KTDisplayImport.h"

#include <QString>

// An older movie display: the movie file, found beside the imported file or where the older program
// saved it, is copied into the staging videos folder under a free name. Nothing is ever removed there.
// Main thread.
class KTMovieImport : public KTDisplayImport
{
public:
    // sourceFolder: the folder of the imported file.
    KTMovieImport(const QRectF& pageRect, const QString& sourceFolder);

    void ReadDisplay(Compartment& display) override;
    void WriteItems(QDomElement& page) override;

    // The base name of a stored movie name; empty when it cannot name a movie file.
    static QString SafeMovieName(const QString& stored);
    static bool HasMovieSuffix(const QString& name);

    const QString& GetSourcePath() const { return mSourcePath; }
    // The bare name in the videos folder; empty when the display named no usable movie.
    const QString& GetFileName() const { return mFileName; }

private:
    // The file to copy: beside the imported file first, then the saved path; empty when none.
    QString FindMovie(const QString& name) const;

    QString mSourceFolder;
    QString mSourcePath;
    QString mFileName;
};
