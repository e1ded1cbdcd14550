#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui/InfoDialog.h"
#include "common/ui/Toast.h"
#include "game/framework/CCard.h"
#include "game/framework/CCardManager.h"
#include "game/framework/Clock.h"
#include "game/framework/SkGame.h"
#include "game/rules/CardFunctions.h"
#include "platform/engine/FrameSizes.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "tests/game/framework/FrameworkFakes.h"
#include "tests/game/framework/TestTable.h"
#include "tests/platform/engine/EngineTest.h"

namespace tablelayertest {

// A running scene with the table on it, the user 501 at table 7 and the request object over a
// recording connection.
class TableLayerTest : public enginetest::EngineTest, public frameworkfakes::TableFixtureBase {
protected:
    void SetUp() override;
    void TearDown() override;

    // The chairs' five players, the own one at chair `own`.
    void seatAt(int own);
    // The waited request is answered as the notifications answer it.
    void answer();
    InfoDialog* dialog() const {
        return static_cast<InfoDialog*>(table->getChildByTag(BaseGame::kDialogTag));
    }
    std::string dialogText() const {
        InfoDialog* box = dialog();
        return box ? box->getTextLabel()->getString() : std::string();
    }
    std::string toastText() const;
    bool shown(int tag) const {
        engine::Node* node = table->getChildByTag(tag);
        return node && node->isVisible();
    }
    static std::string text(const char* key);
    CCard* handCard(int id) const;
    static void advance(double seconds);

    frameworkfakes::RecordingClient connection;
    frameworkfakes::RecordingClient* client = &connection;
    std::unique_ptr<CMyRequest> request;
    TestTable* table = nullptr;
};

}  // namespace tablelayertest
