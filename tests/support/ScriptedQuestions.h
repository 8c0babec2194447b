#pragma once

#include "common/MessageQuestion.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <vector>

// Stands in for the program's message box while it lives: records every question and answers
// from the script; a question with no answer left fails the test and gets button 1, and an answer
// no question took fails the test when the script goes (the question never came).
class ScriptedQuestions {
public:
  struct Question {
    QString text;
    QStringList captions;
  };

  ScriptedQuestions() {
    MessageQuestion::InstallHook([this](const QString& text, const QString& caption1,
                                        const QString& caption2, const QString& caption3) {
      QStringList captions{caption1, caption2, caption3};
      while (!captions.isEmpty() && captions.last().isEmpty())
        captions.removeLast();
      m_asked.push_back({text, captions});
      if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        // A question the program asks again and again past the script is a loop staff could not
        // leave: the test program ends here rather than at the run's time limit.
        if (++m_unexpected == kUnexpectedLimit) {
          std::fprintf(stderr, "the program keeps asking: %s\n", qPrintable(text));
          std::abort();
        }
        return 1;
      }
      const Scripted answer = m_answers.front();
      m_answers.pop_front();
      if (answer.before) answer.before();
      if (answer.button != kEscape) return answer.button;
      return EscapeAnswer(captions.value(0));
    });
  }
  ~ScriptedQuestions() {
    MessageQuestion::InstallHook({});
    for (const Scripted& answer : m_answers)
      ADD_FAILURE() << "scripted answer (button " << answer.button
                    << ") was never used: the question it was meant for never came";
  }
  ScriptedQuestions(const ScriptedQuestions&) = delete;
  ScriptedQuestions& operator=(const ScriptedQuestions&) = delete;

  void Answer(int button) { m_answers.push_back({button, {}}); }
  // Staff press Escape or the close box: the answer the program's box gives them (its first one
  // where the question lets them give it, or where it is "Abbruch"); one that gives none fails
  // the test, as staff would be left in front of the box.
  void AnswerEscape() { m_answers.push_back({kEscape, {}}); }
  // Answers after doing what staff do before they answer (make room on a full disk, say).
  void Answer(int button, std::function<void()> before) {
    m_answers.push_back({button, std::move(before)});
  }
  const std::vector<Question>& Asked() const { return m_asked; }
  QStringList Texts() const {
    QStringList texts;
    for (const Question& question : m_asked)
      texts << question.text;
    return texts;
  }
  bool AllAnswersUsed() const { return m_answers.empty(); }

private:
  static constexpr int kEscape = -1;
  static constexpr int kUnexpectedLimit = 100;

  static int EscapeAnswer(const QString& firstCaption) {
    switch (MessageQuestion::EscapeGives()) {
      case MessageQuestion::Escape::FirstAnswer:
        return 1;
      case MessageQuestion::Escape::AsTheBoxSays:
        if (firstCaption == QStringLiteral("Abbruch")) return 1;
        break;
      case MessageQuestion::Escape::NoAnswer:
        break;
    }
    ADD_FAILURE() << "Escape and the close box give no answer here: staff cannot leave the box";
    return 1;
  }

  struct Scripted {
    int button;
    std::function<void()> before;
  };
  std::deque<Scripted> m_answers;
  std::vector<Question> m_asked;
  int m_unexpected = 0;
};
