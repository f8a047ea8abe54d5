#pragma once
// Puts a question of the model to the user and hands it the answer.
#include "model/question.h"

// True when the question's answer lets the caller go on.
bool AskQuestion(const CQuestion& question);
