/*
 * Reads or writes one stream of a compound file through libgsf, with a ByteStore underneath. Open
 * lets the library parse the store through a Source and picks a child stream; Create builds a
 * storage with one child on an Output. A CompoundStream then holds either an input or an output,
 * and its methods branch on which is there. The library's objects point back to the store and to
 * the Source inside State, so State stays at one heap address while the CompoundStream moves.
 * Closing the outputs, in Commit or at the latest in State's destructor, completes the container.
 */
#include "platform/compound_file.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gsf/gsf.h>

namespace qalt::platform {
namespace {

// Gives up one reference. The object lives on while the library holds another, which is why a
// temporary Owned can be passed to it.
struct Unreference {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unreference>;

// The handlers hold for the whole process, so the static sets them just once, when the first State
// is made.
void SilenceLibrary() {
  [[maybe_unused]] static const bool done = [] {
    // Some of its warnings name no domain.
    for (const char* domain : {"", "libgsf", "libgsf:msole"}) {
      g_log_set_handler(
          domain, G_LOG_LEVEL_MASK, [](const char*, GLogLevelFlags, const char*, void*) {},
          nullptr);
    }
    return true;
  }();
}

// The library reads and writes a file through objects of its own classes. These two subclasses
// put it on a ByteStore.

class Source {
 public:
  explicit Source(ByteStore& store) : store_(store) {}

  // The library walks the directory by recursion, with one read for each entry, so a file with
  // endless entries would overflow the stack. The other reads are those of the allocation table.
  Owned<GsfInfile> OpenStorage() {
    if (!RootStandsAlone()) return nullptr;
    constexpr uint64_t kMaxEntries = 4096;
    constexpr uint64_t kBytesPerTableSector = 60000;
    constexpr uint64_t kMaxTableSectors = 8192;
    // A store of 6,000,000 bytes gets 4096 + 100 = 4196 reads, and the cap keeps the limit at
    // 12288 for a store of any size. The limit is lifted once the storage is open, so that long
    // streams can be read.
    reads_left_ =
        kMaxEntries + std::min(store_.StoredSize() / kBytesPerTableSector, kMaxTableSectors);
    Owned<GsfInfile> storage(gsf_infile_msole_new(MakeInput().get(), nullptr));
    reads_left_ = UINT64_MAX;
    return storage;
  }

 private:
  // The library loses, and never frees, the entries that a damaged directory puts beside the root
  // instead of below it. Only what the library would refuse anyway passes this test.
  bool RootStandsAlone() {
    constexpr uint64_t kHeaderSize = 512;
    constexpr size_t kSectorShiftAt = 0x1E;
    constexpr size_t kDirectoryStartAt = 0x30;
    constexpr uint64_t kSiblingsAt = 0x44;  // In a directory entry: the left one, then the right.
    constexpr int kLargestSectorShift = 30;
    constexpr uint32_t kFirstMark = 0xFFFFFFFA;  // The entry numbers from here on mean none.
    // Takes the lowest byte first whatever the host's own order: 01 02 00 00 gives 513.
    const auto load32 = [](const uint8_t* at) {
      return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
    };
    std::array<uint8_t, kHeaderSize> header;
    std::array<uint8_t, 2 * sizeof(uint32_t)> siblings;
    if (!store_.ReadAt(0, header)) return true;
    const int shift = header[kSectorShiftAt] | header[kSectorShiftAt + 1] << 8;
    if (shift > kLargestSectorShift) return true;
    // Sector 0 follows the header's sector, hence the 1 added: start 2 with shift 9 gives 3 << 9 =
    // 1536. Widening comes before the addition and the shift, so even the largest start with shift
    // 30 gives 2^62 and does not overflow.
    const uint64_t root = (uint64_t{load32(&header[kDirectoryStartAt])} + 1) << shift;
    if (!store_.ReadAt(root + kSiblingsAt, siblings)) return true;
    // The root is entry 0, which may name itself.
    for (const uint32_t sibling : {load32(&siblings[0]), load32(&siblings[sizeof(uint32_t)])}) {
      if (sibling != 0 && sibling < kFirstMark) return false;
    }
    return true;
  }

  Owned<GsfInput> MakeInput() {
    // A type name can be registered only once in a process, which the static ensures.
    static const GType type =
        g_type_register_static_simple(gsf_input_get_type(), "QaltFileInput", sizeof(GsfInputClass),
                                      InitClass, sizeof(Input), nullptr, GTypeFlags{});
    auto* input = static_cast<Input*>(g_object_new(type, nullptr));
    input->source = this;
    // The base class checks reads against this size, so it must be set before the library gets the
    // input.
    gsf_input_set_size(&input->base, static_cast<gsf_off_t>(store_.StoredSize()));
    return Owned<GsfInput>(&input->base);
  }

  struct Input {
    // Must stay the first member: GObject takes a pointer to the instance for one to its parent,
    // and Of casts it back.
    GsfInput base;
    Source* source;
  };

  static void InitClass(void* type_class, void* /*data*/) {
    auto* operations = static_cast<GsfInputClass*>(type_class);
    // A duplicate shares this Source and therefore its read limit. The release hands the new
    // reference to the caller.
    operations->Dup = [](GsfInput* input, GError**) { return Of(input).MakeInput().release(); };
    // The base class keeps the position, and every read goes there first.
    operations->Seek = [](GsfInput*, gsf_off_t, GSeekType) -> gboolean { return FALSE; };
    operations->Read = [](GsfInput* input, size_t size, guint8* buffer) {
      return Of(input).Read(input->cur_offset, size, buffer);
    };
  }
  static Source& Of(GsfInput* input) { return *reinterpret_cast<Input*>(input)->source; }

  const uint8_t* Read(uint64_t position, size_t size, uint8_t* buffer) {
    if (reads_left_ == 0) return nullptr;
    --reads_left_;
    if (!buffer) {
      // The library passes no buffer when it wants memory lent to it. All inputs of this Source
      // share the scratch space, so the bytes hold only until the next such read.
      scratch_.resize(std::max(scratch_.size(), size));
      buffer = scratch_.data();
    }
    return store_.ReadAt(position, {buffer, size}) ? buffer : nullptr;
  }

  ByteStore& store_;
  uint64_t reads_left_ = 0;
  std::vector<uint8_t> scratch_;
};

struct Output {
  // First for the same reason as in Input.
  GsfOutput base;
  ByteStore* store;
};

void InitOutputClass(void* type_class, void* /*data*/) {
  auto* operations = static_cast<GsfOutputClass*>(type_class);
  operations->Close = [](GsfOutput*) -> gboolean { return TRUE; };
  // Nothing needs to move, since each write takes its position from cur_offset.
  operations->Seek = [](GsfOutput*, gsf_off_t, GSeekType) -> gboolean { return TRUE; };
  operations->Write = [](GsfOutput* output, size_t size, const guint8* data) -> gboolean {
    // WriteAt returns nothing, so TRUE means only that the bytes were handed over; a failure shows
    // in the store's own record.
    reinterpret_cast<Output*>(output)->store->WriteAt(output->cur_offset, {data, size});
    return TRUE;
  };
}

Owned<GsfOutput> MakeOutput(ByteStore& store) {
  static const GType type =
      g_type_register_static_simple(gsf_output_get_type(), "QaltFileOutput", sizeof(GsfOutputClass),
                                    InitOutputClass, sizeof(Output), nullptr, GTypeFlags{});
  auto* output = static_cast<Output*>(g_object_new(type, nullptr));
  output->store = &store;
  return Owned<GsfOutput>(&output->base);
}

// Ignores case for ASCII letters only and takes the first match in the storage's order. Null when
// no name matches or the child does not open, and Open then tries its next name.
Owned<GsfInput> OpenChild(GsfInfile* storage, std::string_view name) {
  const std::string wanted(name);
  for (int index = 0; index < gsf_infile_num_children(storage); ++index) {
    const char* child = gsf_infile_name_by_index(storage, index);
    if (child && g_ascii_strcasecmp(child, wanted.c_str()) == 0) {
      return Owned<GsfInput>(gsf_infile_child_by_index(storage, index));
    }
  }
  return nullptr;
}

}  // namespace

// Each member needs those before it until it is gone.
struct CompoundStream::State {
  explicit State(ByteStore& store) : source(store) { SilenceLibrary(); }
  ~State() { CloseOutput(); }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  bool CloseOutput() {
    bool closed = true;
    // The stream closes before its storage, because closing the storage writes the directory that
    // describes the stream. A part already closed is skipped, so the destructor can follow Commit.
    // The storage is closed even if the stream fails, since the call stands before the `&&`.
    for (GsfOutput* part : {output.get(), output_storage.get()}) {
      if (part && !gsf_output_is_closed(part)) closed = gsf_output_close(part) && closed;
    }
    return closed;
  }

  Source source;
  Owned<GsfInfile> input_storage;
  Owned<GsfInput> input;
  Owned<GsfOutput> output_storage;
  Owned<GsfOutput> output;
};

std::optional<CompoundStream> CompoundStream::Open(ByteStore& store,
                                                   std::initializer_list<std::string_view> names) {
  // Comes before any call that parses, because the constructor of State silences the library.
  auto state = std::make_unique<State>(store);
  state->input_storage = state->source.OpenStorage();
  if (!state->input_storage) return std::nullopt;
  for (const std::string_view name : names) {
    state->input = OpenChild(state->input_storage.get(), name);
    if (state->input) return CompoundStream(std::move(state));
  }
  return std::nullopt;
}

std::optional<CompoundStream> CompoundStream::Create(ByteStore& store, std::string_view name) {
  auto state = std::make_unique<State>(store);
  GsfOutfile* storage = gsf_outfile_msole_new(MakeOutput(store).get());
  if (!storage) return std::nullopt;
  // Hands the storage to State at once, so that it is closed and released even when the child
  // cannot be made.
  state->output_storage.reset(reinterpret_cast<GsfOutput*>(storage));
  state->output.reset(gsf_outfile_new_child(storage, std::string(name).c_str(), FALSE));
  if (!state->output) return std::nullopt;
  return CompoundStream(std::move(state));
}

CompoundStream::CompoundStream(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Leaves the other stream without a State, so it may then only be destroyed or assigned to.
// Assigning over a stream destroys its old State, which closes an output still open.
CompoundStream::CompoundStream(CompoundStream&& other) noexcept = default;
CompoundStream& CompoundStream::operator=(CompoundStream&& other) noexcept = default;
CompoundStream::~CompoundStream() = default;

uint64_t CompoundStream::Size() const {
  return state_->input ? gsf_input_size(state_->input.get())
                       : gsf_output_size(state_->output.get());
}

std::optional<size_t> CompoundStream::Read(std::span<uint8_t> buffer) {
  GsfInput* input = state_->input.get();
  if (!input) return std::nullopt;
  // The library refuses a read that goes past the end, so the request is cut to what remains: a
  // buffer of 64 with 10 bytes left gets 10, and at the end the result is 0.
  const size_t size = std::min<uint64_t>(buffer.size(), gsf_input_remaining(input));
  if (size > 0 && !gsf_input_read(input, size, buffer.data())) return std::nullopt;
  return size;
}

bool CompoundStream::Write(std::span<const uint8_t> bytes) {
  GsfOutput* output = state_->output.get();
  return output && (bytes.empty() || gsf_output_write(output, bytes.size(), bytes.data()));
}

bool CompoundStream::Seek(uint64_t position) {
  const auto offset = static_cast<gsf_off_t>(position);
  // The library answers true for an input that failed, and for an output that succeeded.
  return state_->input ? !gsf_input_seek(state_->input.get(), offset, G_SEEK_SET)
                       : gsf_output_seek(state_->output.get(), offset, G_SEEK_SET);
}

// Also true for a stream open for reading, which has no outputs to close.
bool CompoundStream::Commit() { return state_->CloseOutput(); }

}  // namespace qalt::platform
