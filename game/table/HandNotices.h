#pragma once

#include "common/kit/Request.h"

// The online table's check of the hand's notices before they index anything: the chairs the
// throw, pass, call and declaration name, the call's handed count and the start record's own
// card count. A notice that fails is dropped with a log line naming its id and the word.
//
// Main thread only.
namespace handnotices {

// The word of the notice that lies outside its range, or -1 when the notice fits. Notices this
// check does not know, and notices too short for the word, fit (their readers check sizes).
int badWord(const REQUEST* request);

// False (and a log line) when the notice has a word outside its range.
bool fits(const REQUEST* request);

}  // namespace handnotices
