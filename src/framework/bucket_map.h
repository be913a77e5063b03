#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace framework {

// The chained hash table whose iteration order the devices and the settings
// files depend on: 17 buckets, bucket = (key / 16) mod 17, a new key linked at
// the head of its bucket, a present key keeping its place when its value is
// replaced. Iteration runs bucket 0 to 16, head to tail, so inside a bucket the
// key added last comes first. The frames of a bulk transfer and the records of
// a settings file follow this order, so it must never change.
template <class Value>
class BucketMap {
public:
    static constexpr std::uint32_t kBuckets = 17;

    static std::uint32_t BucketOf(std::uint32_t key) { return (key / 16) % kBuckets; }

    void Set(std::uint32_t key, Value value) {
        auto& bucket = m_buckets[BucketOf(key)];
        for (auto& entry : bucket)
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        bucket.insert(bucket.begin(), {key, std::move(value)});
        ++m_count;
    }

    const Value* Find(std::uint32_t key) const {
        for (const auto& entry : m_buckets[BucketOf(key)])
            if (entry.first == key) return &entry.second;
        return nullptr;
    }

    std::size_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }

    void Clear() {
        for (auto& bucket : m_buckets) bucket.clear();
        m_count = 0;
    }

    // Calls f(key, value) for every entry in the table's order.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& bucket : m_buckets)
            for (const auto& entry : bucket) f(entry.first, entry.second);
    }

    // The entries in the table's order.
    std::vector<std::pair<std::uint32_t, Value>> Entries() const {
        std::vector<std::pair<std::uint32_t, Value>> all;
        all.reserve(m_count);
        ForEach([&](std::uint32_t key, const Value& value) { all.emplace_back(key, value); });
        return all;
    }

private:
    std::array<std::vector<std::pair<std::uint32_t, Value>>, kBuckets> m_buckets;
    std::size_t m_count = 0;
};

}  // namespace framework
