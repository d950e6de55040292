/*
 * Validates the two answers of the question-answer method, maps a failed check to its message key
 * and English default, and hashes questions and answers into one 16-byte digest.
 */
#include "EzConfigAnswers.h"

#include <cstring>

#include "station/crypto/Md5.h"

// The checks run in order and the first failure wins, so answer 2 is looked at only after answer 1
// has passed.
EzAnswerCheck CheckEzAnswers(int question1, const char* answer1, int question2, const char* answer2)
{
    (void)question2;
    const size_t length1 = answer1 ? std::strlen(answer1) : 0;
    if (length1 == 0) return EzAnswerCheck::Msg1EmptyAnswer1;
    // With number 1, "12345" has length 5 and gives Msg2 while "7" passes; with number 2, "123"
    // gives Msg3.
    if (question1 == kEzQuestionLuckyNumber) {
        if (length1 > 4) return EzAnswerCheck::Msg2TooManyDigits;
    } else if (length1 != 4) {
        return EzAnswerCheck::Msg3NotFourDigits;
    }
    if (!answer2 || !*answer2) return EzAnswerCheck::Msg4EmptyAnswer2;
    return EzAnswerCheck::Ok;
}

const char* EzAnswerMessageKey(EzAnswerCheck check)
{
    switch (check) {
    case EzAnswerCheck::Msg1EmptyAnswer1:
        return "Msg1";
    case EzAnswerCheck::Msg2TooManyDigits:
        return "Msg2";
    case EzAnswerCheck::Msg3NotFourDigits:
        return "Msg3";
    case EzAnswerCheck::Msg4EmptyAnswer2:
        return "Msg4";
    default:
        return "";
    }
}

const char* EzAnswerMessageDefault(EzAnswerCheck check)
{
    switch (check) {
    case EzAnswerCheck::Msg1EmptyAnswer1:
        return "Answer of Question 1 cannot be empty string.";
    case EzAnswerCheck::Msg2TooManyDigits:
        return "Too many digits for Question 1.";
    case EzAnswerCheck::Msg3NotFourDigits:
        return "Answer of Question 1 should be 4 digits.";
    case EzAnswerCheck::Msg4EmptyAnswer2:
        return "Answer of Question 2 cannot be empty string.";
    default:
        return "";
    }
}

void EzAnswerDigest(int question1, const char* answer1, int question2, const char* answer2, BYTE digest[16])
{
    CString text;
    // There is no separator: question 1 with "7" and question 2 with "1234" are hashed as
    // "1721234". A null answer counts as empty.
    text.Format("%d%s%d%s", question1, answer1 ? answer1 : "", question2, answer2 ? answer2 : "");
    Md5DigestOfString(text, digest);
    // The answers are the secret the digest stands for.
    SecureZeroMemory(text.GetBuffer(text.GetLength()), static_cast<size_t>(text.GetLength()));
    text.ReleaseBuffer(0);
}
