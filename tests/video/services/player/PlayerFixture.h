#pragma once

#include "tests/support/PrintQString.h"
#include "tests/support/video/player/ScriptedVideoPlayer.h"
#include "tests/video/services/datasources/VideoSourceFixture.h"

#include "framework/constants/DataModelIdentifiers.h"
#include "video/services/player/NullVideoPlayer.h"

#include <QDomDocument>
#include <QSignalSpy>

// A repository on the test clock with one camera whose movie source holds the runs the test records;
// a scripted player made per case.
class PlayerTest : public VideoSourceTest
{
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        mPlayer = std::make_unique<ScriptedVideoPlayer>();
    }
    void TearDown() override
    {
        mPlayer.reset();
        VideoSourceTest::TearDown();
    }

    // The player shows a movie of the staging folder's "videos" folder.
    void Open(const QString& name = QStringLiteral("clip.avi"))
    {
        mPlayer->SlotSetPlaybackSource(VideoFile(name));
    }

    // A saved player element with these attributes, loaded into the player.
    void LoadAttributes(const QMap<QString, QString>& attributes)
    {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("VideoPlayer"));
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            element.setAttribute(it.key(), it.value());
        mPlayer->Load(element);
    }

    std::unique_ptr<ScriptedVideoPlayer> mPlayer;
};
