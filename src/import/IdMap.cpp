/*
 * Wraps an unordered_map and reserves the expected size at construction and again after each
 * Clear.
 */
#include "import/IdMap.h"

IdMap::IdMap(size_t buckets) : m_buckets(buckets) { m_ids.reserve(buckets); }

void IdMap::Insert(int32_t sourceId, int32_t ownId) { m_ids.insert_or_assign(sourceId, ownId); }

std::optional<int32_t> IdMap::Find(int32_t sourceId) const {
  const auto found = m_ids.find(sourceId);
  if (found == m_ids.end()) return std::nullopt;
  return found->second;
}

void IdMap::Clear() {
  m_ids.clear();
  m_ids.reserve(m_buckets);
}
