#pragma once

#include <QString>

class LayoutElement;
class PrintJob;
class QListWidget;

// The layout editor's list of the job's elements: a text element by its text, the others by
// their kind's name, and which of them is selected (its position in the job).
class ElementList {
public:
  ElementList();

  QListWidget* Widget() const { return m_list; }
  // The job exists once the editor is set up.
  void Attach(PrintJob& job) { m_job = &job; }

  // nullptr when none is selected.
  LayoutElement* Selected() const;
  int SelectedPosition() const { return m_selected; }
  // The element at the list's current row becomes the selected one; false for no current row.
  bool SelectCurrentRow();
  // Nothing selected, before the job's elements change under the list.
  void Forget() { m_selected = -1; }
  // The list row of the selected element again, quietly (its fields refused to be left).
  void KeepSelectedRow();
  // The selected text element's entry after its text changed.
  void ShowSelectedText(const QString& text);

  int CurrentRow() const;
  // Fills the list anew from the job with position as the current row, quietly.
  void Fill(int position);
  void Clear();
  // The element's position in the job; -1 when it is none of them.
  int PositionOf(const LayoutElement* element) const;

private:
  QString EntryTextOf(int position) const;

  QListWidget* m_list;
  PrintJob* m_job = nullptr;
  int m_selected = -1;
};
