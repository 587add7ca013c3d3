#pragma once
#include <QString>

class QImage;

// The pictures that page elements keep in the experiment's staging folder, under "images/". A picture
// is named in the saved experiment as "images/<file>" with "/"; a stored name is read with "\" turned
// into "/" and accepted only in that form, so that a received experiment can neither read a file
// outside its staging folder nor make a later save pack one. Staging never overwrites another
// picture's file. Failures come back empty, with a log line. Main thread only.
class StagedPictures
{
public:
    // The stored name as "images/<file>", or empty when it is anything else (absolute, "..", deeper
    // folders, a link on the way, another folder).
    static QString AcceptedName(const QString& storedName);
    // The absolute path of an accepted stored name; empty when refused.
    static QString PathOf(const QString& storedName);
    // Copies the file into the staging "images" folder and answers its stored name. A staged file of
    // the same name is reused only when its bytes are the same; otherwise the copy takes a free name
    // (its base name with "-1", "-2" and so on).
    static QString StageFile(const QString& sourcePath);
    // Writes the picture as a new PNG under a fresh name and answers its stored name.
    static QString StageImage(const QImage& image);
    // Asks for a picture file through the user asker, starting where the last picture was chosen;
    // empty for Cancel.
    static QString ChoosePictureFile(const QString& requestId);

private:
    // The first free file name for the base name and suffix in the staging "images" folder.
    static QString FreeName(const QString& baseName, const QString& suffix);
};
