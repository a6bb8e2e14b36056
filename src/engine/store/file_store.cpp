/*
 * Keeps ints in memory and writes the whole set to one file at each change. set_int goes to save,
 * which takes the lock; write_locked then merges the file through read_file, and write_values
 * hands the text to write_file, which picks a slot or a whole new file. A save that fails ends in
 * failed_save, which marks the memory dirty and puts the unsaved keys in a pending file for a
 * later start. The constructor reads and writes through load under its own lock. m_can_write is
 * only ever cleared, so a file once ruled out is not written again by this object.
 */
#include "engine/store/file_store.hpp"

#include <algorithm>

#include "engine/log/log_text.hpp"
#include "engine/store/saves_persist.hpp"
#include "engine/store/store_file.hpp"

namespace crumb {

namespace fs = std::filesystem;

FileStore::FileStore(fs::path file, Log& log, std::vector<fs::path> pending_dirs)
    : m_path(std::move(file)), m_log(log), m_pending_dirs(std::move(pending_dirs)) {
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
    // Deleting temporaries needs the lock held, but writing is given up only when another copy is
    // known to have it.
    load(lock.state() != store_file::Lock::State::Busy);
}

std::string FileStore::head() const {
    return "prefs file " + printable(m_path.string(), 1024) + ": ";
}

void FileStore::load(bool may_write) {
    if (read_file(true) == Read::Stop) return;
    bool rewrite = m_dropped;
    // After read_file, so that a pending value replaces the file's, and before the write check, so
    // that the game sees it even while another copy holds the lock.
    take_pending();
    if (!m_can_write || !may_write) return;
    // The file gets its slots now, while the disk has room: a legacy file is rewritten,
    // a missing one made, crowded slots grown. Dropped entries and pending saves go in.
    rewrite = rewrite || !m_unsaved.empty() || m_slot_bytes == 0 ||
              store_slots::crowded(write_store_entries(m_values), m_slot_bytes);
    if (!rewrite) return;
    if (m_unsaved.empty()) {
        // Only room is being made: nothing is lost if it fails, the first save tries again.
        if (!write_file(write_store_entries(m_values))) {
            pending_saves::remove(m_pending_files);
            m_pending_files.clear();
        }
        return;
    }
    write_values();
}

FileStore::Read FileStore::read_file(bool at_start) {
    // Cleared first, since a missing file, or one moved aside, returns Go with these values, and a
    // slot size of 0 makes write_file build a whole new file.
    m_slot_bytes = 0;
    m_seq = 0;
    m_dropped = false;
    store_file::Read file = store_file::read(m_path);
    if (file.status == store_file::Read::Status::Missing) return Read::Go;
    if (file.status == store_file::Read::Status::Refused) {
        // At start a refused file is given up for the life of this object; before a save only that
        // save fails, and the next one tries again.
        if (at_start) {
            refuse(file.problem);
        } else {
            failed_save(file.problem);
        }
        return Read::Stop;
    }
    store_slots::Decoded slots = store_slots::decode(file.text);
    StoreEntries entries;
    if (slots.unreadable) {
        entries.unreadable = *slots.unreadable;
    } else {
        entries = read_store_entries(slots.text);
    }
    if (entries.unreadable) {
        keep_whole_file_aside(*entries.unreadable);
        return m_can_write ? Read::Go : Read::Stop;
    }
    // Copied among the entries by an earlier version that rewrote the file.
    std::erase_if(entries.values,
                  [](const auto& entry) { return store_slots::layout_key(entry.first); });
    m_slot_bytes = slots.slot_bytes;
    m_seq = slots.seq;
    m_current_offset = slots.current_offset;
    if (at_start) {
        m_values = std::move(entries.values);
    } else {
        // Another copy of the game may have saved since this one read the file: its
        // entries are kept, and only the keys this copy set replace theirs.
        for (auto& [key, value] : entries.values)
            if (!m_changed.contains(key)) m_values.insert_or_assign(key, value);
    }
    std::vector<std::string> problems;
    if (slots.damaged) problems.push_back(*slots.damaged);
    for (const std::string& entry : entries.dropped) problems.push_back(entry + ", dropped");
    if (problems.empty()) return Read::Go;
    // The file is copied aside before anything is written over it; if the copy fails, m_can_write
    // is cleared and the return below gives Stop.
    report_damage(problems);
    // The file loses the damage now, so the next start does not report it again.
    m_dropped = true;
    return m_can_write ? Read::Go : Read::Stop;
}

void FileStore::take_pending() {
    pending_saves::Found found = pending_saves::read(m_pending_dirs, m_path);
    m_pending_files = std::move(found.files);
    if (found.values.empty()) return;
    for (auto& [key, value] : found.values) {
        // Being in m_changed, these win over the file in later merges. Being in m_unsaved, they go
        // into the next pending file as well, which would otherwise replace the present one
        // without them.
        m_values.insert_or_assign(key, value);
        m_changed.insert(key);
        m_unsaved.insert(key);
    }
    m_log.info(head() + std::to_string(found.values.size()) +
               " value(s) kept from a run that could not save them");
}

void FileStore::refuse(const std::string& problem) {
    m_can_write = false;
    m_log.error(head() + problem + "; changes are kept in memory and it is never written over");
}

void FileStore::keep_whole_file_aside(const std::string& problem) {
    std::string why;
    // Moved, not copied as in report_damage: no entries could be read from it, and the next write
    // starts a new file in its place.
    if (auto aside = store_file::move_aside(m_path, why)) {
        m_log.error(head() + problem + "; kept aside as " + printable(aside->string(), 1024));
        return;
    }
    m_can_write = false;
    m_log.error(head() + problem + "; could not keep it aside (" + why +
                "), changes will not be saved");
}

void FileStore::report_damage(const std::vector<std::string>& problems) {
    std::string why;
    auto aside = store_file::keep_copy_aside(m_path, why);
    if (!aside) m_can_write = false;
    const std::string tail =
        aside ? "; the file as it was is kept aside as " + printable(aside->string(), 1024)
              : "; could not keep the file aside (" + why + "), changes will not be saved";
    for (const std::string& problem : problems) m_log.error(head() + problem + tail);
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
        // While dirty, setting the same value again still goes on, as a retry of the failed save.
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
        if (!m_unsaved.contains(key)) m_unsaved.emplace(key);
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
    std::string where = "value kept in memory";
    if (!m_unsaved.empty() && !m_pending_dirs.empty()) {
        StoreValues unsaved;
        // The key is sure to be found: it enters m_values before m_unsaved, and nothing is erased
        // from m_values.
        for (const std::string& key : m_unsaved) unsaved.emplace(key, m_values.find(key)->second);
        std::string problem;
        if (auto pending = pending_saves::write(m_pending_dirs, m_path, unsaved, problem)) {
            where += " and in " + printable(pending->string(), 1024) + " until a start that can";
            if (std::find(m_pending_files.begin(), m_pending_files.end(), *pending) ==
                m_pending_files.end())
                m_pending_files.push_back(*pending);
        } else {
            where += " only (" + problem + ")";
        }
    }
    m_log.error(head() + "could not save (" + failure + "), " + where);
}

void FileStore::save() {
    if (m_path.empty() || !m_can_write) return;
    // The folder comes first because the lock file sits beside the store file.
    if (auto failure = store_file::make_dirs(m_path.parent_path())) return failed_save(*failure);
    store_file::Lock lock(m_path);
    if (lock.state() == store_file::Lock::State::Busy)
        return failed_save("another copy of the game keeps " +
                           printable(m_path.string() + ".lock", 1024) + " locked");
    write_locked();
}

void FileStore::write_locked() {
    // The file is read anew for each save, since another copy may have added values and moved on
    // the sequence number and the current slot. On Stop the reason has already been logged.
    if (read_file(false) == Read::Go) write_values();
}

void FileStore::write_values() {
    if (auto failure = write_file(write_store_entries(m_values))) return failed_save(*failure);
    // Only after the write has succeeded: until then a pending file may be the one lasting copy of
    // these values. Afterwards it must go, or the next start would put its old values over newer
    // ones.
    m_dirty = false;
    m_unsaved.clear();
    pending_saves::remove(m_pending_files);
    m_pending_files.clear();
    persist_saves(m_log);
}

std::optional<std::string> FileStore::write_file(const std::string& text) {
    // At kMaxSeq the count starts again at 1, which rules out a slot write: the old copy beside it
    // would carry the higher number.
    const std::uint64_t seq = m_seq < store_slots::kMaxSeq ? m_seq + 1 : 1;
    const bool in_slots = m_slot_bytes != 0 && seq != 1 && store_slots::fits(text, m_slot_bytes);
    auto whole_file = [&]() -> std::optional<std::string> {
        auto slot = store_slots::slot_bytes_for(text, store_file::kMaxBytes);
        if (!slot) return "too many entries for one store file";
        if (auto failure = store_file::replace(m_path, store_slots::encode_file(text, seq, *slot)))
            return failure;
        m_slot_bytes = *slot;
        m_current_offset = 0;
        m_seq = seq;
        return std::nullopt;
    };
    if (!in_slots) return whole_file();
    // Slots close to full grow while the disk has room; without room the save still fits.
    if (store_slots::crowded(text, m_slot_bytes) && !whole_file()) return std::nullopt;
    // The slot not in use is written, so the current copy stays whole until the new one is down:
    // with slots of 4096 bytes, offset 0 leads to 4096, and the next write goes back to 0.
    const std::size_t offset = m_current_offset == 0 ? m_slot_bytes : 0;
    auto written = store_file::write_in_place(
        m_path, offset, store_slots::encode_slot(text, seq, offset, m_slot_bytes),
        2 * m_slot_bytes);
    switch (written.status) {
        case store_file::InPlace::Status::Written:
            m_current_offset = offset;
            m_seq = seq;
            return std::nullopt;
        case store_file::InPlace::Status::NotPossible:
            return whole_file();
        case store_file::InPlace::Status::Failed:
            // m_seq and m_current_offset stay as they were, so the copy that was not touched still
            // counts as the current one.
            break;
    }
    return written.failure;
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
        // A string is built only for a new key; std::less<> lets find take the string_view as it
        // is.
        m_values.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

}  // namespace crumb
