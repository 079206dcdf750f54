// The history of undo and redo snapshots that the programs keep of their
// models: a list of records, oldest first, with a current record. Records
// older than the current one can be undone to, newer ones redone. Saving a
// record after an undo discards the records that could have been redone, and
// the list keeps at most a given number of records, dropping the oldest.
// What a record holds (the model copy, the kind of the edit) is the
// program's own.
//
// The history also keeps the clean record: the one that matches the file
// last opened or saved. The document's modified mark is clear exactly while
// the clean record is current, so Undo and Redo set the mark by AtClean()
// alone. Open and Save make their base record the clean one; a base record
// saved after a calculation or a command that rebuilds the whole model is
// the clean one only when the model was unmodified once the command ended
// (SettleBase); a record the history drops (the limit, a redo branch
// discarded, Clear) can no longer be clean, and neither can any record once
// the model changed in a way no record holds (NoteModified).
#pragma once
#include <cstddef>
#include <iterator>
#include <list>

namespace common {

template <typename Record> class UndoHistory {
  public:
    // limit: most records kept, the current one included (at least 1).
    explicit UndoHistory(std::size_t limit) : m_limit(limit < 1 ? 1 : limit) {}
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Appends the record after the current one and makes it current; the
    // redo records go and the oldest records beyond the limit are dropped.
    // When the record's node cannot be allocated, std::bad_alloc leaves the
    // history as it was.
    void Push(Record record)
    {
        std::list<Record> fresh;
        fresh.push_back(std::move(record));
        DropRedo();
        m_records.splice(m_records.end(), fresh);
        m_current = std::prev(m_records.end());
        while (m_records.size() > m_limit) {
            if (m_hasClean && m_clean == m_records.begin())
                m_hasClean = false;
            m_records.pop_front();
        }
    }

    bool CanUndo() const { return !Empty() && m_current != m_records.begin(); }
    bool CanRedo() const { return !Empty() && std::next(m_current) != m_records.end(); }

    // Make the older (newer) record current; false when there is none.
    bool StepBack()
    {
        if (!CanUndo())
            return false;
        --m_current;
        return true;
    }
    bool StepForward()
    {
        if (!CanRedo())
            return false;
        ++m_current;
        return true;
    }

    // Undo and Redo: the older (newer) record becomes current and
    // restore(record) copies it into the model; when that fails (false) the
    // history steps back where it was. The record undone (the one that was
    // current) or redone (the new current one), whose edit the windows bring
    // back; nullptr when there was none to step to or the restore failed.
    template <class Restore> const Record* UndoWith(Restore&& restore)
    {
        if (!StepBack())
            return nullptr;
        if (!restore(*m_current)) {
            StepForward();
            return nullptr;
        }
        return &*std::next(m_current);
    }
    template <class Restore> const Record* RedoWith(Restore&& restore)
    {
        if (!StepForward())
            return nullptr;
        if (!restore(*m_current)) {
            StepBack();
            return nullptr;
        }
        return &*m_current;
    }
    // UndoWith (back) or RedoWith.
    template <class Restore> const Record* StepWith(bool back, Restore&& restore)
    {
        return back ? UndoWith(restore) : RedoWith(restore);
    }

    // The current record; nullptr while the history is empty.
    const Record* Current() const { return Empty() ? nullptr : &*m_current; }
    Record* Current() { return Empty() ? nullptr : &*m_current; }

    // Frees every record newer than the current one.
    void DropRedo()
    {
        if (Empty())
            return;
        for (auto r = std::next(m_current); m_hasClean && r != m_records.end(); ++r)
            if (r == m_clean)
                m_hasClean = false;
        m_records.erase(std::next(m_current), m_records.end());
    }
    // Frees every record.
    void Clear()
    {
        m_records.clear();
        m_current = m_records.end();
        m_hasClean = false;
    }

    // The end of a calculation command. Undo never steps back across a
    // calculation: the history is cleared, and the caller saves its base
    // record (true). A model refused before anything was calculated
    // (WorkOutcome::RefusedBeforeCalculation) ran nothing: its history stays
    // as it was, redo records and the clean record included (false).
    bool RestartAfterCalculation(bool refusedBeforeCalculation)
    {
        if (refusedBeforeCalculation)
            return false;
        Clear();
        return true;
    }

    // The current record matches the file just opened or saved.
    void MarkClean()
    {
        m_hasClean = !Empty();
        m_clean = m_current;
    }
    // No record matches the file (a new model, an imported one).
    void ForgetClean() { m_hasClean = false; }
    // The model is as the file last opened or saved holds it: the modified
    // mark is clear exactly then.
    bool AtClean() const { return m_hasClean && !Empty() && m_clean == m_current; }
    // After a calculation or a whole-model command has saved its base
    // record: that record is the clean one when the model was unmodified
    // once the command ended; otherwise the clean record stays where it was
    // (an earlier one the history still holds, or none).
    void SettleBase(bool modifiedAfterCommand)
    {
        if (!modifiedAfterCommand)
            MarkClean();
    }
    // The model was marked modified. At the clean record this is a change
    // that no record holds (a value the records leave out, or a record that
    // could not be saved): stepping back to that record would no longer
    // give the file's model, so no record is clean any more.
    void NoteModified()
    {
        if (AtClean())
            m_hasClean = false;
    }
    // Position of the clean record (0 = oldest); -1 when there is none.
    long long CleanIndex() const
    {
        if (!m_hasClean)
            return -1;
        const typename std::list<Record>::const_iterator clean = m_clean;
        return static_cast<long long>(std::distance(m_records.begin(), clean));
    }

    std::size_t Count() const { return m_records.size(); }
    // The record at a position (0 = oldest); nullptr beyond the newest.
    const Record* At(std::size_t index) const
    {
        if (index >= m_records.size())
            return nullptr;
        return &*std::next(m_records.begin(), static_cast<std::ptrdiff_t>(index));
    }
    std::size_t Limit() const { return m_limit; }
    // Position of the current record (0 = oldest); -1 while empty.
    long long CurrentIndex() const
    {
        return Empty() ? -1 : static_cast<long long>(std::distance(m_records.begin(), ConstCurrent()));
    }

  private:
    bool Empty() const { return m_records.empty(); }
    typename std::list<Record>::const_iterator ConstCurrent() const { return m_current; }

    std::size_t m_limit;
    std::list<Record> m_records;
    typename std::list<Record>::iterator m_current = m_records.end();
    // The clean record, while m_hasClean.
    bool m_hasClean = false;
    typename std::list<Record>::iterator m_clean = m_records.end();
};

// A history whose limit is the program's constant: each program's own
// history type derives from it, so that it can be declared ahead.
template <typename Record, std::size_t Limit> class LimitedUndoHistory : public UndoHistory<Record> {
  public:
    LimitedUndoHistory() : UndoHistory<Record>(Limit) {}
};

} // namespace common
