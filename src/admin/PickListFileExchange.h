#pragma once

class KeyTree;
class Keywords;
class LocTree;
class Locations;
class Media;
class PickListView;

// The list shown written to a text file and entries read from one: the flat lists and the media
// kinds below the list, the trees below the selected entry. An import stores all its entries in
// one transaction or none, and reports what it took and what it left out.
class PickListFileExchange {
public:
  struct Tables {
    Media& media;
    Keywords& keywords;
    KeyTree& keyTree;
    Locations& locations;
    LocTree& locTree;
  };

  PickListFileExchange(PickListView& view, Tables tables);

  void Export();
  void Import();

private:
  PickListView& m_view;
  Tables m_tables;
};
