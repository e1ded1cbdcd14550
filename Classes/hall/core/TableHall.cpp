/*
 * Puts one object without state behind two interfaces, the table framework's and the UI kit's.
 * Apart from startChargeScene, each of its calls goes straight on to a table_hall function.
 */
#include "Classes/hall/core/TableHall.h"

#include "common/session/HallEvents.h"
#include "game/framework/GameHall.h"

namespace {

class InstalledHall final : public GameHall, public HallEvents {
public:
    // As HallInterface::startChargeScene: the hall opens no charge scene of its own.
    void startChargeScene() override {}
    void getFinished() override { table_hall::getFinished(); }
    bool needCheckBuildNO() override { return table_hall::needCheckBuildNO(); }
    void cleanupDownloadPath() override { table_hall::cleanupDownloadPath(); }
    void startLoginSceneWithVersion(const _tagINTERNAL_VERSION& version) override {
        table_hall::startLoginWithVersion(version);
    }
    void clearFlags(unsigned bits) override { table_hall::clearFlags(bits); }
    void startRoomScene() override { table_hall::startRoomScene(); }
    void startLoginScene() override { table_hall::startLoginScene(); }
    void logEvent(const char* name, const std::map<std::string, std::string>* params) override {
        table_hall::logEvent(name, params);
    }
    void recordHallEvent(int event) override { table_hall::recordHallEvent(event); }
};

}  // namespace

void table_hall::install() {
    // The static object is built at the first call and lasts until the process ends, so the
    // pointers handed over stay valid. A repeated install hands over the same object.
    static InstalledHall hall;
    GameHall::install(&hall);
    HallEvents::install(&hall);
}
