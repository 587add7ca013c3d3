#pragma once
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/journal/VNJournalSnapshot.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A journal test's world: a staging folder of its own with its sub-folders, the English texts, the
// undo stacks, a scripted asker and the picture counter at 0.
class JournalFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mBase.isValid());
        ASSERT_TRUE(MakeStagingFolder(mBase.path()));
        CreateStagingSubfolders();
        LoadEnglishTexts();
        ZUndoStack::Initialize(true);
        mAsker = std::make_unique<ScriptedAsker>();
        VNJournalSnapshot::SetNextSnapshotIndex(0);
    }

    void TearDown() override
    {
        mAsker.reset();
        ZUndoStack::DestroyInstance();
        RemoveStagingFolder();
    }

    QDir Images() const { return GetContentFolder(ContentImages); }

    // Left half of the first colour, right half of the second.
    static QPixmap TwoColours(
        const QSize& size, const QColor& left = Qt::red, const QColor& right = Qt::green)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(right);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width() / 2; ++x)
                image.setPixelColor(x, y, left);
        return QPixmap::fromImage(image);
    }

    QTemporaryDir mBase;
    std::unique_ptr<ScriptedAsker> mAsker;
};
