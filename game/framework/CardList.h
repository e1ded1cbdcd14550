#pragma once

#include <vector>

class CCard;

// Cards of the own hand as an operation hands them over: left to right, not retained (valid
// while the hand holds them). An empty list means none.
using CardList = std::vector<CCard*>;
