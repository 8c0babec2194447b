#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

// Translates the ids of one pick list of another database (the source) into the ids of the
// matching entries here. Inserting a source id again replaces its own id.
class IdMap {
public:
  // buckets: the expected size, reserved at once.
  explicit IdMap(size_t buckets);

  void Insert(int32_t sourceId, int32_t ownId);
  // The own id of sourceId; nothing when the source id was never inserted.
  std::optional<int32_t> Find(int32_t sourceId) const;
  void Clear();
  size_t Size() const { return m_ids.size(); }

private:
  size_t m_buckets;
  std::unordered_map<int32_t, int32_t> m_ids;
};

// The four maps of a merge run: media kinds, addresses, keywords and locations.
struct MergeMaps {
  IdMap media{257};
  IdMap addresses{257};
  IdMap keywords{4097};
  IdMap locations{1027};

  void Clear() {
    media.Clear();
    addresses.Clear();
    keywords.Clear();
    locations.Clear();
  }
};
