// The EXTERNSHEET table, through which an Excel 97 formula names sheets.
#pragma once

#include <compare>
#include <map>
#include <optional>
#include <vector>

namespace qalt {

class ExternSheetTable {
 public:
  struct Triple {
    int book;  // Counts the file's SUPBOOK records.
    int first_sheet;
    int last_sheet;
    auto operator<=>(const Triple&) const = default;
  };

  const std::vector<Triple>& triples() const { return triples_; }

  std::optional<int> Find(const Triple& triple) const {
    const auto found = indices_.find(triple);
    return found == indices_.end() ? std::nullopt : std::optional(found->second);
  }
  // With `search`, a triple that is there already is not added again.
  void Add(const Triple& triple, bool search) {
    const bool is_new = indices_.emplace(triple, triples_.size()).second;
    if (is_new || !search) triples_.push_back(triple);
  }

  // Says which entry of the workbook's external books the next SUPBOOK is, if any.
  void MapNextBook(std::optional<int> book) { books_.push_back(book); }
  // The entry of the external books that a triple names. Nothing for a triple that is not there.
  std::optional<int> GetBook(size_t index) const {
    if (index >= triples_.size()) return std::nullopt;
    const size_t number = triples_[index].book;
    return number < books_.size() ? books_[number] : std::nullopt;
  }

 private:
  std::vector<Triple> triples_;
  std::map<Triple, int> indices_;
  std::vector<std::optional<int>> books_;
};

}  // namespace qalt
