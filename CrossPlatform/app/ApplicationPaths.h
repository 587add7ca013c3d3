#pragma once
#include <QString>

// Where things lie: the program's fixed folders beside it (templates, quick starts, code add-ins, entry
// buttons, themes, images, help), which the start-up fills once, and the folders in which the user last
// worked with experiments, exported data and code, images and movies, which live in the user's settings.
// One process-wide record, made by GetApplicationPaths and freed by DeleteApplicationPaths at shut-down.
// Each settings operation opens its own store for the call; only the fixed folders are kept. Main thread
// only.
class ApplicationPaths
{
public:
    enum Folder {
        UserDefinedTemplates,
        PreDefinedTemplates,
        QuickStarts,
        CodeAddIns,
        EntryButtons,
        Themes,
        Images,
        Help,
        FolderCount
    };

    // The marker the text table puts in place of a missing text.
    static const QString BadResourceMarker;
    // Text id of the documents folder's own name.
    static constexpr int DocumentsFolderTextId = 10400;

    // The program's folder followed by a separator, in native separators.
    QString GetApplicationDirectory() const { return mApplicationDirectory; }
    // Empty until the start-up filled it.
    QString GetFolder(Folder folder) const;
    // Fills a folder beside the program: the application directory and the relative path, in native
    // separators.
    void SetFolderBesideProgram(Folder folder, const QString& relativePath);
    // The help folder is kept exactly as given.
    void SetHelpFolder(const QString& folder);
    // The version text the application object was given (Qt's application version).
    QString GetApplicationVersion() const;

    // The experiment documents' folder. A missing stored path, or one holding the missing-text marker,
    // is replaced by the default and stored. Also removes the stray organisation-level settings file.
    QString GetDocumentsPath() const;
    // The setters store the text as given, without checking the folder.
    void SetDocumentsPath(const QString& path) const;
    // The other folders fall back to the documents folder while their key is empty.
    QString GetDataExportDocumentsPath() const;
    void SetDataExportDocumentsPath(const QString& path) const;
    QString GetCodeExportDocumentsPath() const;
    void SetCodeExportDocumentsPath(const QString& path) const;
    QString GetImageDocumentsPath() const;
    void SetImageDocumentsPath(const QString& path) const;
    QString GetVideoDocumentsPath() const;
    void SetVideoDocumentsPath(const QString& path) const;

    // The kind of interface the shut-down remembered; 0 when absent or not a number.
    int GetLastInterfaceType() const;
    // The older desktop program's remembered interface, 1 to 3, or 0. That program kept it in a registry
    // this platform does not have, so here it is always 0.
    int GetLegacyLastInterfaceType() const;
    // The older program's interface driver class id mapped to 1 to 3; 0 for anything else.
    static int LegacyInterfaceTypeOf(const QString& classId);

    // The default documents folder: text 10400 inside the user's documents folder, or inside the home
    // folder when there is no documents folder; never a folder at the file-system root.
    static QString DefaultDocumentsPath();
    // The settings file that a settings object with the organisation and no application name would use;
    // the program never writes it, older versions did.
    static QString StrayOrganisationSettingsFile();

private:
    friend ApplicationPaths& GetApplicationPaths();
    ApplicationPaths();

    QString FolderOrDocuments(const QString& key) const;
    static void Store(const QString& key, const QString& path);

    QString mApplicationDirectory;
    QString mFolders[FolderCount];
};

// The record, made on first use; making it creates the documents folder.
ApplicationPaths& GetApplicationPaths();
// Frees the record; a later GetApplicationPaths makes a new, empty one.
void DeleteApplicationPaths();
