#pragma once
#include "tests/CrossPlatform/pages/PagesFixture.h"

#include "CrossPlatform/pages/VNTextEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <memory>

// The frame a text box reports to: it records the emptiness it is told and whether its title is focused.
class RecordingHostItem : public IWorkbookItemContent
{
public:
    void RefreshItem(bool) override { }
    void ActivateItem() override { }
    void SetItemEnabled(bool) override { }
    void SetTitleVisible(bool) override { }
    void SetBorderVisible(bool) override { }
    bool HasDisplayBounds() const override { return false; }
    int DisplayBounds() const override { return 0; }
    void SetContentEmpty(bool empty) override { mEmpty.append(empty); }
    bool IsTitleFocused() const override { return mTitleFocused; }

    QList<bool> mEmpty;
    bool mTitleFocused = false;
};

// A text box over a private staging folder, with a folder outside it for the files a user picks.
class TextEditTest : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        ASSERT_TRUE(mStaging.isValid());
        ASSERT_TRUE(mOutside.isValid());
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
        mBox = std::make_unique<VNTextEdit>();
        mBox->resize(300, 200);
    }
    void TearDown() override
    {
        mBox.reset();
        PagesTest::TearDown();
    }

    QTextDocument* Document() const { return mBox->mTextItem->GetDocument(); }
    QString Outside(const QString& name) const { return mOutside.path() + QLatin1Char('/') + name; }
    QString Staged(const QString& name) const { return mStaging.path() + QLatin1Char('/') + name; }

    // A picture of one colour in a file of its own.
    QString WritePicture(const QString& folder, const QString& name, QColor colour)
    {
        QDir().mkpath(Outside(folder));
        const QString path = Outside(folder + QLatin1Char('/') + name);
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // The box saved under a parent element, and a new box loaded from it.
    std::unique_ptr<VNTextEdit> SavedAndLoaded(VNTextEdit& box)
    {
        QDomElement parent = mSaved.createElement(QStringLiteral("WorkbookItem"));
        mSaved.appendChild(parent);
        box.Save(parent);
        QDomElement element = parent.firstChildElement(QStringLiteral("VNTextEdit"));
        auto loaded = std::make_unique<VNTextEdit>();
        loaded->Load(element);
        return loaded;
    }

    // The picture the document shows under a name; a null image when it shows none.
    static QImage Shown(VNTextEdit& box, const QString& name)
    {
        return box.mTextItem->GetDocument()
            ->resource(QTextDocument::ImageResource, QUrl(name))
            .value<QImage>();
    }

    // The names of the pictures in the text, in order.
    static QStringList PictureNames(VNTextEdit& box);

    QTemporaryDir mStaging;
    QTemporaryDir mOutside;
    QDomDocument mSaved;
    std::unique_ptr<VNTextEdit> mBox;
};

inline QStringList TextEditTest::PictureNames(VNTextEdit& box)
{
    QStringList names;
    QTextDocument* document = box.mTextItem->GetDocument();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                names << it.fragment().charFormat().toImageFormat().name();
        }
    }
    return names;
}
