#include "engine/store/file_store.hpp"

#include "engine/log/log_text.hpp"
#include "engine/store/saves_persist.hpp"
#include "engine/store/store_file.hpp"

namespace crumb {

namespace fs = std::filesystem;

FileStore::FileStore(fs::path file, Log& log) : m_path(std::move(file)), m_log(log) {
    if (m_path.empty()) return;
    // Checked before the lock, whose file would otherwise appear beside a device.
    if (auto problem = store_file::refusal(m_path)) {
        refuse(*problem);
        return;
    }
    store_file::Lock lock(m_path);
    // A temporary file is only ever a write cut short; the real file is still the truth.
    // Only with the lock held is none of them another copy's write in progress.
    if (lock.state() == store_file::Lock::State::Held) store_file::remove_stale_temporaries(m_path);
    load(lock.state() != store_file::Lock::State::Busy);
}

std::string FileStore::head() const {
    return "prefs file " + printable(m_path.string(), 1024) + ": ";
}

void FileStore::load(bool may_write) {
    store_file::Read file = store_file::read(m_path);
    if (file.status == store_file::Read::Status::Missing) return;
    if (file.status == store_file::Read::Status::Refused) {
        refuse(file.problem);
        return;
    }
    StoreEntries entries = read_store_entries(file.text);
    if (entries.unreadable) {
        keep_whole_file_aside(*entries.unreadable);
        return;
    }
    m_values = std::move(entries.values);
    if (entries.dropped.empty()) return;
    report_dropped(entries);
    // The file loses the dropped entries now, so the next start does not report them again.
    if (m_can_write && may_write) write_values();
}

void FileStore::refuse(const std::string& problem) {
    m_can_write = false;
    m_log.error(head() + problem + "; changes are kept in memory and it is never written over");
}

void FileStore::keep_whole_file_aside(const std::string& problem) {
    std::string why;
    if (auto aside = store_file::move_aside(m_path, why)) {
        m_log.error(head() + problem + "; kept aside as " + printable(aside->string(), 1024));
        return;
    }
    m_can_write = false;
    m_log.error(head() + problem + "; could not keep it aside (" + why +
                "), changes will not be saved");
}

void FileStore::report_dropped(const StoreEntries& entries) {
    std::string why;
    auto aside = store_file::keep_copy_aside(m_path, why);
    if (!aside) m_can_write = false;
    const std::string tail =
        aside ? "; the file as it was is kept aside as " + printable(aside->string(), 1024)
              : "; could not keep the file aside (" + why + "), changes will not be saved";
    for (const std::string& entry : entries.dropped)
        m_log.error(head() + entry + ", dropped" + tail);
}

int FileStore::get_int(std::string_view key, int fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

bool FileStore::has_key(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void FileStore::set_int(std::string_view key, int value) {
    // Called from gameplay code in the middle of a frame: nothing may escape from here.
    try {
        auto it = m_values.find(key);
        if (it != m_values.end() && it->second == value && !m_dirty) return;
        if (it == m_values.end()) {
            it = m_values.emplace(std::string(key), value).first;
            if (!m_path.empty() && !writable_key(it->first)) {
                m_log.error(head() + "key " + quote_name(key) +
                            " is not valid UTF-8, kept in memory only");
            }
        }
        it->second = value;
        if (!m_changed.contains(key)) m_changed.emplace(key);
        save();
    } catch (const std::exception& e) {
        m_log.error(head() + "could not save (" + e.what() + "), value kept in memory");
        m_dirty = true;
    }
}

void FileStore::flush() {
    if (!m_dirty) return;
    try {
        save();
    } catch (const std::exception& e) {
        m_log.error(head() + "could not save (" + e.what() + ")");
    }
}

void FileStore::failed_save(const std::string& failure) {
    m_dirty = true;
    m_log.error(head() + "could not save (" + failure + "), value kept in memory");
}

void FileStore::save() {
    if (m_path.empty() || !m_can_write) return;
    if (auto failure = store_file::make_dirs(m_path.parent_path())) return failed_save(*failure);
    store_file::Lock lock(m_path);
    if (lock.state() == store_file::Lock::State::Busy)
        return failed_save("another copy of the game keeps " +
                           printable(m_path.string() + ".lock", 1024) + " locked");
    write_locked();
}

void FileStore::write_locked() {
    // Another copy of the game may have saved since this one read the file: its entries
    // are kept, and only the keys this copy set replace theirs.
    store_file::Read file = store_file::read(m_path);
    if (file.status == store_file::Read::Status::Refused) return failed_save(file.problem);
    if (file.status == store_file::Read::Status::Ok) {
        StoreEntries entries = read_store_entries(file.text);
        if (entries.unreadable) {
            keep_whole_file_aside(*entries.unreadable);
            if (!m_can_write) return;
        } else if (!entries.dropped.empty()) {
            report_dropped(entries);
            if (!m_can_write) return;
        }
        for (auto& [key, value] : entries.values)
            if (!m_changed.contains(key)) m_values.insert_or_assign(key, value);
    }
    write_values();
}

void FileStore::write_values() {
    if (auto failure = store_file::replace(m_path, write_store_entries(m_values)))
        return failed_save(*failure);
    m_dirty = false;
    persist_saves(m_log);
}

int MemoryStore::get_int(std::string_view key, int fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

bool MemoryStore::has_key(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void MemoryStore::set_int(std::string_view key, int value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

}  // namespace crumb
