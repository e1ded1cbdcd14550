#pragma once

// A small driver that plays whole hands on a CGameTable the way the offline referee sequences
// them, with the simplest players: yield the call a few times or accept it, declare, lead the
// lowest unit, follow with the smallest unit that beats the standing one or pass. Used by the
// tests' random whole-hand property and by the benchmarks; not part of the game.

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "game/rules/GameTable.h"
#include "game/rules/Qop.h"

namespace rules_test {

// Room options of the two variants the table engine plays.
constexpr unsigned kBieSan = 0x0;
constexpr unsigned kBieLiu = 0x10;

// The rule table as the offline referee builds it, for a room of the given options.
inline std::unique_ptr<CGameTable> NewGameTable(unsigned roomOptions) {
    auto table = std::make_unique<CGameTable>(-1, -1, 1, 5, 0, 0, 3, 205, 4, 64, 0, 16, 13, 0,
                                              nullptr, 30, 4, 2, 3, 0, 1, SK_GetCardIndex,
                                              SK_GetCardShape, SK_GetCardValue, SK_GetCardScore,
                                              SK_GetCardPRI, SK_GetIndexPRI);
    table->SetRoomOptions(roomOptions);
    table->CreateGameRuleManager();
    table->ResetMembers(1);
    return table;
}

// How the players of a hand choose where the rules let them.
struct HandStyle {
    int yields = 0;          // the call is yielded this many times (0..4) before it is accepted
    int declaration = 1;     // the guard's: 1 open, 2 hidden
    bool geMingYes = false;  // the BieLiu ge-ming answer of the other chairs
};

struct HandLog {
    bool finished = false;
    int throws = 0;
    int passes = 0;
    int refused = 0;  // steps the table refused (a correct driver makes none)
    std::unique_ptr<_tagGAME_WIN_RESULT> result = std::make_unique<_tagGAME_WIN_RESULT>();
};

class HandDriver {
public:
    explicit HandDriver(CGameTable& table) : m_table(table) {}

    // Deals (unless the table is already dealt), runs the exchanges, the call, the declaration
    // and the play until the hand is over or maxSteps throws and passes were made. The table
    // is left as the hand ended it, before the reset for the next hand.
    HandLog Play(const HandStyle& style, int maxSteps = 4000) {
        HandLog log;
        if (!Open(style, log)) return log;
        for (int step = 0; step < maxSteps; ++step) {
            if (Turn(log)) {
                log.finished = true;
                m_table.CalcPlace();
                m_table.FillupGameWin(log.result.get(), sizeof(*log.result),
                                      m_table.GetCurrentChair());
                return log;
            }
        }
        return log;
    }

    // Deals (unless the table is already dealt), runs the exchanges, the call and the
    // declaration; true when the table waits for the first throw.
    bool Open(const HandStyle& style, HandLog& log) {
        if (!(m_table.GetStatus() & SK_STATUS_DEALT) && !m_table.StartDeal()) return false;
        Exchange();
        return Call(style, log) && Declare(style, log);
    }

    // The chair's hand, deck order.
    std::vector<int> HandOf(int chair) {
        int cards[SK_HAND_SLOTS];
        int n = m_table.GetInHandCard(chair, cards);
        return std::vector<int>(cards, cards + n);
    }

private:
    void Exchange() {
        if (m_table.CalcBuy3()) m_table.GetBuy3Data();
        if (m_table.CalcMenGong()) m_table.InitMenGong();
        if (m_table.CalcKeGong()) m_table.InitKeGong();
        if (m_table.CalcDengJi()) m_table.InitCallBao();
    }

    bool Call(const HandStyle& style, HandLog& log) {
        for (int step = 0; step < style.yields + 1; ++step) {
            _tagCALLBAO call{};
            call.chair = m_table.GetCallRecord().chair;
            call.kind = step < style.yields ? SK_CALL_RANGWEI : SK_CALL_DENGJI;
            QopInitChairCards(call.named, SK_CALL_NAMED_SLOTS);
            QopInitChairCards(call.bundle, SK_CALL_BUNDLE_SLOTS);
            if (call.kind == SK_CALL_DENGJI) call.named[0] = NamedCard(call.chair);
            int answer = m_table.OnCallBao(&call);
            if (answer < 0) ++log.refused;
            if (answer == 2 || answer < 0) return false;
            if (answer == 1) return true;
        }
        return false;
    }

    // The king names the first card of his hand other than the HuangPai card.
    int NamedCard(int king) {
        for (int card : HandOf(king)) {
            if (card != SK_CARD_HUANGPAI) return card;
        }
        return SK_CARD_NONE;
    }

    bool Declare(const HandStyle& style, HandLog& log) {
        _tagBAO_MING_AN guard{};
        guard.chair = m_table.GetGuard();
        guard.declaration = style.declaration;
        int answer = m_table.OnCallMingAn(&guard);
        for (int chair = 0; chair < SK_CHAIRS && answer == SK_MINGAN_WAITING; ++chair) {
            if (chair == m_table.GetKing() || chair == m_table.GetGuard()) continue;
            _tagBAO_MING_AN geMing{};
            geMing.chair = chair;
            geMing.isGeMing = 1;
            geMing.geMing = style.geMingYes ? 1 : 2;
            answer = m_table.OnCallMingAn(&geMing);
        }
        if (answer == SK_MINGAN_REFUSED) ++log.refused;
        return (m_table.GetStatus() & SK_STATUS_THROW) != 0;
    }

    // One throw or pass; true when it ended the hand.
    bool Turn(HandLog& log) {
        const int chair = m_table.GetCurrentChair();
        const _tagGAME_PUBLIC_INFO& pub = *m_table.GetPublicInfo();
        const bool leading = pub.standingChair < 0;
        _tagUNITE_TYPE unit{};
        if (leading ? Lead(chair, unit) : Follow(chair, pub.unite, unit)) {
            auto thrown = std::make_unique<_tagCARDS_THROW>();
            thrown->chair = chair;
            thrown->unite = unit;
            if (m_table.ThrowCards(thrown.get()) < 0) ++log.refused;
            ++log.throws;
            return m_table.CalcWinOnThrow(thrown.get()) == 1;
        }
        _tagCARDS_PASS pass{};
        pass.chair = chair;
        m_table.OnPass(&pass);
        if (m_table.CalcWinOnPass(&pass) < 0) ++log.refused;
        ++log.passes;
        return false;
    }

    // The groups a player considers: the cards of each index (the soldier card apart), and the
    // soldier card on its own.
    std::vector<std::vector<int>> Groups(int chair) {
        std::vector<std::vector<int>> byIndex(SK_INDEX_SLOTS);
        std::vector<int> soldier;
        for (int card : HandOf(chair)) {
            if (card == m_table.GetSoldierCard()) {
                soldier.push_back(card);
            } else {
                byIndex[SK_GetCardIndexEx(card, 0)].push_back(card);
            }
        }
        byIndex.push_back(soldier);
        byIndex.erase(std::remove_if(byIndex.begin(), byIndex.end(),
                                     [](const std::vector<int>& g) { return g.empty(); }),
                      byIndex.end());
        return byIndex;
    }

    bool Classify(const std::vector<int>& cards, bool leading, _tagUNITE_TYPE& unit) {
        int slots[SK_HAND_SLOTS];
        QopInitChairCards(slots, SK_HAND_SLOTS);
        std::copy(cards.begin(), cards.end(), slots);
        _tagCARD_UNITE list{};
        if (!m_table.GetUniteDetails(0, slots, SK_HAND_SLOTS, list, leading ? 1 : 0, 0x2)) {
            return false;
        }
        unit = list.unites[0];
        return true;
    }

    bool Lead(int chair, _tagUNITE_TYPE& best) {
        bool found = false;
        for (const auto& group : Groups(chair)) {
            _tagUNITE_TYPE unit;
            if (Classify(group, true, unit) && (!found || unit.value < best.value)) {
                best = unit;
                found = true;
            }
        }
        return found;
    }

    // Cards of one group, filled up to the standing unit's size with the cheapest wild cards
    // (twos, small jokers, big jokers, the soldier card).
    bool Follow(int chair, const _tagUNITE_TYPE& standing, _tagUNITE_TYPE& best) {
        const int need = standing.count;
        const auto groups = Groups(chair);
        std::vector<int> wild;
        for (const auto& group : groups) {
            int index = SK_GetCardIndexEx(group[0], 0);
            if (index == SK_INDEX_TWO || index >= SK_INDEX_SMALL_JOKER ||
                group[0] == m_table.GetSoldierCard()) {
                wild.insert(wild.end(), group.begin(), group.end());
            }
        }
        bool found = false;
        for (const auto& group : groups) {
            std::vector<int> pick(group.begin(), group.begin() + std::min<int>(need, group.size()));
            for (int card : wild) {
                if (static_cast<int>(pick.size()) == need) break;
                if (std::find(pick.begin(), pick.end(), card) == pick.end()) pick.push_back(card);
            }
            _tagUNITE_TYPE unit;
            if (static_cast<int>(pick.size()) != need || !Classify(pick, false, unit)) continue;
            if (!m_table.CompareCards(standing, unit)) continue;
            if (!found || unit.value < best.value) {
                best = unit;
                found = true;
            }
        }
        return found;
    }

    CGameTable& m_table;
};

}  // namespace rules_test
