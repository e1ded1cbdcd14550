/*
 * Answers the CSkTable queries defined here with fixed values, without reading a single card. The
 * yes-or-no methods return false, except the one-argument GetBestUnitType, and the int methods
 * return 0 or -1. No method calls another or touches a member, so the calls may come in any order
 * and repeat with the same result. Apart from jokers in PreDealCards, outputs stay as the caller
 * passed them, so a caller that reads them afterwards must set them first.
 */
#include "game/rules/SkTable.h"

// jokers is written even though no card is examined, so the caller reads a defined 0 from a
// variable it never set. Both arrays stay untouched.
int CSkTable::PreDealCards(const int*, int, int*, int, int& jokers) {
    jokers = 0;
    return 0;
}
int CSkTable::GetJokerCount(const int*, int, int) {
    return 0;
}
// -1 differs from a count of nothing: a test for > 0 sees no match, but a test for non-zero would
// take it as one.
int CSkTable::GetSameCount(const int*, int, int, int) {
    return -1;
}
int CSkTable::GetSameCountEx(const int*, int, int, int, int) {
    return -1;
}
bool CSkTable::GetDoubleCount(const int*, int, int, int, int, int, int&, int&) {
    return false;
}
// The array and the int reference are unchanged, so a negative result also means that no card was
// taken out.
int CSkTable::ReMoveBigestPair(int*, int, int, int&) {
    return -1;
}
bool CSkTable::GetUniteDetails(int, const int*, int, _tagCARD_UNITE&, unsigned) {
    return false;
}
bool CSkTable::CompareCards(const _tagUNITE_TYPE&, const _tagUNITE_TYPE&) {
    return false;
}
bool CSkTable::GetBestUnitType(const _tagUNITE_TYPE&, _tagCARD_UNITE&) {
    return false;
}
// Unlike the two-argument overload this one succeeds, and the list stands exactly as passed, even
// with a count of 0.
bool CSkTable::GetBestUnitType(_tagCARD_UNITE&) {
    return true;
}
int CSkTable::GetMinFitValue(const int*, int, int) {
    return -1;
}
int CSkTable::PutCardToArray(int*, int, int*, int, int, int, int) {
    return 0;
}
// The list pointer is never followed, and candidates gathered in it by earlier calls survive the
// false result.
bool CSkTable::CalcCardType_Single(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_Single(const int*, int, _tagUNITE_TYPE&) {
    return false;
}
bool CSkTable::CalcCardType_Couple(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_Couple(const int*, int, const int*, int, int, _tagUNITE_TYPE&) {
    return false;
}
bool CSkTable::CalcCardType_Three(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_Three(const int*, int, const int*, int, int, _tagUNITE_TYPE&) {
    return false;
}
bool CSkTable::CalcCardType_Bomb(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_Bomb(const int*, int, const int*, int, int, _tagUNITE_TYPE&, int) {
    return false;
}
bool CSkTable::CaclCardType_SuperBomb(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_SuperBomb(const int*, int, const int*, int, int, _tagUNITE_TYPE&, int) {
    return false;
}
bool CSkTable::CaclCardType_Three_Couple(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_Three_Couple(const int*, int, const int*, int, int, _tagUNITE_TYPE&) {
    return false;
}
bool CSkTable::CaclCardType_ABT_Single(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_ABT_Single(const int*, int, const int*, int, int, _tagUNITE_TYPE&, int) {
    return false;
}
bool CSkTable::CaclCardType_ABT_Couple(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_ABT_Couple(const int*, int, const int*, int, int, _tagUNITE_TYPE&, int) {
    return false;
}
bool CSkTable::CaclCardType_ABT_Three(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_ABT_Three(const int*, int, const int*, int, int, _tagUNITE_TYPE&, int) {
    return false;
}
bool CSkTable::CaclCardType_ABT_Three_Couple(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_ABT_Three_Couple(const int*, int, const int*, int, int, _tagUNITE_TYPE&,
                                            int) {
    return false;
}
bool CSkTable::CaclCardType_TongHuaShun(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_TongHuaShun(const int*, int, const int*, int, int, _tagUNITE_TYPE&,
                                       int) {
    return false;
}
bool CSkTable::CaclCardType_4King(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
bool CSkTable::GetCardType_4King(const int*, int, const int*, int, int, _tagUNITE_TYPE&) {
    return false;
}
bool CSkTable::CalcCardType_Bug(const int*, int, int, _tagCARD_UNITE*) {
    return false;
}
