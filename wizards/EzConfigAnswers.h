#pragma once
// The question-answer method: the checks of the two answers and the digest sent to the
// partner access point.
#include <windows.h>

#include "classlib/CString.h"

// Question numbers of both lists (the item data of each list entry).
enum { kEzQuestionLuckyNumber = 1, kEzQuestionIdDigits = 2, kEzQuestionPhoneDigits = 3 };

// Which check an answer pair fails; the value names the String.ini key of its message.
enum class EzAnswerCheck { Ok, Msg1EmptyAnswer1, Msg2TooManyDigits, Msg3NotFourDigits, Msg4EmptyAnswer2 };

// Only the lengths count: question 1 number 1 takes at most 4 characters, numbers 2 and 3
// exactly 4; both answers must not be empty.
EzAnswerCheck CheckEzAnswers(int question1, const char* answer1, int question2, const char* answer2);

// The String.ini key and English default of a failed check's message.
const char* EzAnswerMessageKey(EzAnswerCheck check);
const char* EzAnswerMessageDefault(EzAnswerCheck check);

// MD5 of "%d%s%d%s" (question 1, answer 1, question 2, answer 2).
void EzAnswerDigest(int question1, const char* answer1, int question2, const char* answer2, BYTE digest[16]);
