#pragma once

#include <QString>

namespace TextRules {
// Workflow state descriptions: the first "{LESSER}" becomes "<", then the first
// "{GREATER}" becomes ">"; later ones stay as they came.
QString replaceTokens(const QString &text);
} // namespace TextRules
