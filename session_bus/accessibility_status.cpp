// SPDX-License-Identifier: MIT
// The wire format as far as this question needs it: EXTERNAL authentication
// pipelined with BEGIN, three method calls (Hello, AddMatch, GetAll), and the
// replies and signals read back with every length checked.
#include "session_bus/accessibility_status.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace session_bus {

namespace {

// Asks the session bus for the desktop's accessibility flags and follows their changes over a
// non-blocking socket that the caller polls. Opening the connection queues the authentication and
// three calls in out_; Process sends them, gathers what arrives in in_, and passes complete
// messages through ReadMessages to HandleMessage, which updates the flags. The caller waits with
// PollEvents and TimeoutMilliseconds, then runs Process again; false from it means the exchange
// failed or ran out of time. Serial 3 marks the GetAll call, so that its reply can be told from
// the other two.
constexpr std::uint32_t kStatusSerial = 3;
// Bounds the body and the header fields separately; Process also stops once its unread input
// passes twice this size.
constexpr std::size_t kLongestMessage = 1u << 20;  // the answers asked for are tiny

// --- writing (little-endian, as this side says in its first byte) ---

class Writer {
 public:
  std::vector<std::uint8_t> bytes;
  // Padding counts from the start of this buffer. A body built in its own Writer still ends up
  // aligned, because MethodCall appends it on an 8-byte boundary.
  void Align(std::size_t to) {
    while (bytes.size() % to != 0) bytes.push_back(0);
  }
  void Byte(std::uint8_t value) { bytes.push_back(value); }
  void Uint32(std::uint32_t value) {
    Align(4);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  // Overwrites four bytes already written, without aligning or growing the buffer, so at + 4 must
  // not exceed its size.
  void PutUint32At(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  void String(const std::string& text) {
    Uint32(static_cast<std::uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  }
  // The length takes one byte, not four as in String, so no padding comes first and the text must
  // stay within 255 characters.
  void Signature(const std::string& text) {
    Byte(static_cast<std::uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  }
  // A header field: (code, variant of the given type).
  void Field(std::uint8_t code, char type, const std::string& value) {
    // On a boundary, code 3 with type 's' and "Hello" gives 03 01 's' 00, the length 5 already
    // aligned at offset 4, five letters and a zero: 14 bytes.
    Align(8);
    Byte(code);
    Signature(std::string(1, type));
    if (type == 'g') {
      Signature(value);
    } else {
      String(value);
    }
  }
};

std::vector<std::uint8_t> MethodCall(std::uint32_t serial, const std::string& destination,
                                     const std::string& path, const std::string& interface,
                                     const std::string& member, const std::string* stringArgument) {
  // Built first, because the body's size goes into the fixed part of the header.
  Writer body;
  if (stringArgument != nullptr) body.String(*stringArgument);
  Writer message;
  message.Byte('l');
  message.Byte(1);  // a method call
  message.Byte(0);
  message.Byte(1);  // the protocol's version
  message.Uint32(static_cast<std::uint32_t>(body.bytes.size()));
  message.Uint32(serial);
  const std::size_t fieldsLengthAt = message.bytes.size();
  // A placeholder at offset 12, filled in once the fields are written and their length is known.
  message.Uint32(0);
  const std::size_t fieldsStart = message.bytes.size();
  message.Field(1, 'o', path);
  message.Field(2, 's', interface);
  message.Field(3, 's', member);
  message.Field(6, 's', destination);
  // Declares the body as one string; a call without an argument has neither a body nor this field.
  if (stringArgument != nullptr) message.Field(8, 'g', "s");
  // Measured before the padding below, which this length must not include.
  message.PutUint32At(fieldsLengthAt, static_cast<std::uint32_t>(message.bytes.size() - fieldsStart));
  message.Align(8);
  message.bytes.insert(message.bytes.end(), body.bytes.begin(), body.bytes.end());
  return message.bytes;
}

// --- reading, in either byte order, never past the end ---

class Reader {
 public:
  // Offsets are absolute within the message, so alignment works for the body as well as the
  // header. at must not exceed end, since the bounds checks subtract them as unsigned numbers. The
  // bytes are held by reference and must outlive the reader.
  Reader(const std::vector<std::uint8_t>& bytes, bool bigEndian, std::size_t at, std::size_t end)
      : bytes_(bytes), bigEndian_(bigEndian), at_(at), end_(end) {}
  bool Align(std::size_t to) {
    // Rounds up: position 13 aligned to 8 gives 20 / 8 * 8 = 16. A failed call leaves the position
    // where it was.
    const std::size_t aligned = (at_ + to - 1) / to * to;
    if (aligned > end_) return false;
    at_ = aligned;
    return true;
  }
  std::optional<std::uint8_t> Byte() {
    if (at_ >= end_) return std::nullopt;
    return bytes_[at_++];
  }
  std::optional<std::uint32_t> Uint32() {
    if (!Align(4) || end_ - at_ < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      // Takes the lowest byte first in either order: big-endian 00 00 01 02 yields 2, then 1 << 8,
      // so 258.
      const std::uint32_t byte = bytes_[at_ + static_cast<std::size_t>(bigEndian_ ? 3 - i : i)];
      value |= byte << (8 * i);
    }
    at_ += 4;
    return value;
  }
  std::optional<std::string> String() {
    const auto length = Uint32();
    // Widened before adding the closing zero: a length of 0xFFFFFFFF plus 1 would wrap to 0 in 32
    // bits and pass the check.
    if (!length || end_ - at_ < static_cast<std::size_t>(*length) + 1) return std::nullopt;
    std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + *length));
    at_ += *length + 1;
    return text;
  }
  std::optional<std::string> Signature() {
    const auto length = Byte();
    if (!length || end_ - at_ < static_cast<std::size_t>(*length) + 1) return std::nullopt;
    std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + *length));
    at_ += *length + 1;
    return text;
  }
  bool Skip(std::size_t count) {
    if (end_ - at_ < count) return false;
    at_ += count;
    return true;
  }
  std::size_t At() const { return at_; }

  // Skips one complete type of a signature, starting at signature[i]; i then
  // follows it. Containers nest at most a few levels in anything asked here.
  bool SkipValue(const std::string& signature, std::size_t& i, int depth = 0) {
    // Variants name their inner type in the data, so the message decides how deep this recursion
    // goes; the limit protects the stack.
    if (i >= signature.size() || depth > 16) return false;
    const char type = signature[i++];
    switch (type) {
      case 'y':
        return Skip(1);
      case 'n':
      case 'q':
        return Align(2) && Skip(2);
      case 'b':
      case 'i':
      case 'u':
      case 'h':
        return Align(4) && Skip(4);
      case 'x':
      case 't':
      case 'd':
        return Align(8) && Skip(8);
      case 's':
      case 'o':
        return String().has_value();
      case 'g':
        return Signature().has_value();
      case 'v': {
        const auto inner = Signature();
        std::size_t j = 0;
        // A variant holds exactly one complete type, so an inner signature such as "uu" is
        // refused.
        return inner && SkipValue(*inner, j, depth + 1) && j == inner->size();
      }
      case 'a': {
        const auto length = Uint32();
        std::size_t element = i;
        // The element type is passed over in the signature alone: in "a{sv}as", element goes from
        // 1 to 5. The padding before the first element is not counted in the length and is there
        // even for an empty array, so it is skipped separately.
        if (!length || !SkipSignature(signature, element) || !Align(ElementAlignment(signature[i])))
          return false;
        i = element;
        return Skip(*length);
      }
      case '(':
      case '{': {
        if (!Align(8)) return false;
        while (i < signature.size() && signature[i] != ')' && signature[i] != '}') {
          if (!SkipValue(signature, i, depth + 1)) return false;
        }
        // Steps over the closing bracket, or fails when the signature ended without one.
        return i++ < signature.size();
      }
      default:
        return false;
    }
  }

 private:
  static std::size_t ElementAlignment(char type) {
    switch (type) {
      case 'n':
      case 'q':
        return 2;
      case 'b':
      case 'i':
      case 'u':
      case 'h':
      // An array aligns to 4 for the length it begins with, whatever its elements need.
      case 'a':
      case 's':
      case 'o':
        return 4;
      case 'x':
      case 't':
      case 'd':
      case '(':
      case '{':
        return 8;
      default:
        return 1;
    }
  }
  // Moves i past one complete type of the signature, without reading data.
  static bool SkipSignature(const std::string& signature, std::size_t& i) {
    if (i >= signature.size()) return false;
    const char type = signature[i++];
    // An array and its element form one type, so "aas" is passed as a whole.
    if (type == 'a') return SkipSignature(signature, i);
    if (type != '(' && type != '{') return true;
    while (i < signature.size() && signature[i] != ')' && signature[i] != '}') {
      if (!SkipSignature(signature, i)) return false;
    }
    return i++ < signature.size();
  }

  const std::vector<std::uint8_t>& bytes_;
  bool bigEndian_;
  std::size_t at_;
  std::size_t end_;
};

// What HandleMessage needs to recognise a message. Absent fields keep their defaults; a
// replySerial of 0 matches none of the calls, whose serials start at 1.
struct Header {
  std::uint8_t type = 0;
  std::uint32_t replySerial = 0;
  std::string path, interface, member, signature;
  std::size_t bodyStart = 0;
  std::size_t end = 0;
  bool bigEndian = false;
};

// The total length of the message at the start of bytes, once its fixed
// part is there; 0 when more must be read first; nullopt when it is wrong.
std::optional<std::size_t> MessageLength(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 16) return 0;
  if (bytes[0] != 'l' && bytes[0] != 'B') return std::nullopt;
  Reader reader(bytes, bytes[0] == 'B', 4, 16);
  const auto body = reader.Uint32();
  // Passes over the message's own serial to reach the length of the fields at offset 12.
  reader.Uint32();
  const auto fields = reader.Uint32();
  if (!body || !fields || *body > kLongestMessage || *fields > kLongestMessage) return std::nullopt;
  // The body starts on an 8-byte boundary: 110 bytes of fields give (16 + 110 + 7) / 8 * 8 = 128,
  // and a body of 8 makes the total 136.
  const std::size_t header = (16 + static_cast<std::size_t>(*fields) + 7) / 8 * 8;
  return header + *body;
}

// Expects one whole message cut to the size MessageLength gave, which is why the first 16 bytes
// are read without checks. Fields with other codes are still read, because that is how the next
// one is found.
std::optional<Header> ReadHeader(const std::vector<std::uint8_t>& message) {
  Header header;
  header.bigEndian = message[0] == 'B';
  header.type = message[1];
  Reader fixed(message, header.bigEndian, 12, 16);
  const std::size_t fieldsEnd = 16 + *fixed.Uint32();
  // Ends at the last field, so a wrong length inside a field cannot reach into the body.
  Reader fields(message, header.bigEndian, 16, fieldsEnd);
  while (fields.At() < fieldsEnd) {
    if (!fields.Align(8)) return std::nullopt;
    const auto code = fields.Byte();
    const auto type = fields.Signature();
    if (!code || !type || type->size() != 1) return std::nullopt;
    if (*type == "u") {
      const auto value = fields.Uint32();
      if (!value) return std::nullopt;
      if (*code == 5) header.replySerial = *value;
    } else if (*type == "s" || *type == "o") {
      const auto value = fields.String();
      if (!value) return std::nullopt;
      if (*code == 1) header.path = *value;
      if (*code == 2) header.interface = *value;
      if (*code == 3) header.member = *value;
    } else if (*type == "g") {
      const auto value = fields.Signature();
      if (!value) return std::nullopt;
      if (*code == 8) header.signature = *value;
    } else {
      std::size_t i = 0;
      if (!fields.SkipValue(*type, i)) return std::nullopt;
    }
  }
  header.bodyStart = (fieldsEnd + 7) / 8 * 8;
  header.end = message.size();
  return header;
}

// An a{sv} of org.a11y.Status: the two flags it holds, left as they were
// where it does not say.
bool ReadStatus(Reader& reader, bool& isEnabled, bool& screenReaderEnabled) {
  const auto length = reader.Uint32();
  if (!length || !reader.Align(8)) return false;
  // Taken after aligning, because the array's length leaves out the padding before its first
  // entry.
  const std::size_t end = reader.At() + *length;
  while (reader.At() < end) {
    if (!reader.Align(8)) return false;
    const auto name = reader.String();
    const auto type = reader.Signature();
    if (!name || !type) return false;
    if (*type == "b") {
      // A boolean occupies four bytes on the wire.
      const auto value = reader.Uint32();
      if (!value) return false;
      if (*name == "IsEnabled") isEnabled = *value != 0;
      if (*name == "ScreenReaderEnabled") screenReaderEnabled = *value != 0;
    } else {
      std::size_t i = 0;
      if (!reader.SkipValue(*type, i)) return false;
    }
  }
  // An entry running beyond the declared length makes the array malformed. Flags set before a
  // failure keep their new values.
  return reader.At() == end;
}

std::string HexOf(const std::string& text) {
  static const char* const kDigits = "0123456789abcdef";
  std::string hex;
  // Unsigned, so that bytes from 0x80 up do not give a negative index. "1000" becomes "31303030".
  for (unsigned char c : text) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

int ConnectTo(const std::string& socketPath) {
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  // A path that would fill sun_path is refused as well, so a zero from the cleared structure
  // always follows the copied text.
  if (socketPath.empty() || socketPath.size() >= sizeof where.sun_path) return -1;
  socketPath.copy(where.sun_path, socketPath.size());
  socklen_t length = sizeof where;
  if (socketPath[0] == '@') {  // an abstract name
    where.sun_path[0] = '\0';
    // Every byte within the length belongs to an abstract name, so the unused rest must be left
    // out. "@/tmp/x" counts 7: the zero in place of '@' and six characters.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketPath.size());
  }
  // Process reads until the socket has nothing more to give; on a blocking socket that loop would
  // hang.
  const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (descriptor < 0) return -1;
  if (connect(descriptor, reinterpret_cast<sockaddr*>(&where), length) != 0 && errno != EINPROGRESS &&
      errno != EAGAIN) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

}  // namespace

// Splits the list at ';' and each unix entry at ',', passing over keys other than path and
// abstract. "unix:path=/run/user/1000/bus,guid=ab" gives "/run/user/1000/bus";
// "unix:abstract=/tmp/x" gives "@/tmp/x", the form ConnectTo understands. The result is empty when
// nothing fits.
std::string AccessibilityStatus::SocketOfAddress(const std::string& address) {
  // The first unix address of a list such as "unix:path=/run/user/1000/bus;..."
  std::size_t start = 0;
  while (start < address.size()) {
    std::size_t end = address.find(';', start);
    if (end == std::string::npos) end = address.size();
    const std::string one = address.substr(start, end - start);
    if (one.compare(0, 5, "unix:") == 0) {
      std::size_t key = 5;
      while (key < one.size()) {
        std::size_t comma = one.find(',', key);
        if (comma == std::string::npos) comma = one.size();
        const std::string pair = one.substr(key, comma - key);
        // Escaped bytes (%xx) are not expected in these paths: refused.
        if (pair.compare(0, 5, "path=") == 0 && pair.find('%') == std::string::npos) return pair.substr(5);
        if (pair.compare(0, 9, "abstract=") == 0 && pair.find('%') == std::string::npos)
          return "@" + pair.substr(9);
        key = comma + 1;
      }
    }
    start = end + 1;
  }
  return "";
}

std::unique_ptr<AccessibilityStatus> AccessibilityStatus::Ask(std::chrono::milliseconds limit) {
  std::string socketPath;
  // The runtime directory is consulted only when this variable is unset or empty. An address
  // without a usable socket leaves the path empty, which ConnectTo refuses, so the caller gets
  // nullptr.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') {
    socketPath = SocketOfAddress(address);
  } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    socketPath = std::string(runtime) + "/bus";
  }
  return AskAt(socketPath, limit);
}

std::unique_ptr<AccessibilityStatus> AccessibilityStatus::AskAt(const std::string& socketPath,
                                                                std::chrono::milliseconds limit) {
  const int descriptor = ConnectTo(socketPath);
  if (descriptor < 0) return nullptr;
  // The object owns the descriptor from here on and closes it in its destructor.
  return std::unique_ptr<AccessibilityStatus>(new AccessibilityStatus(descriptor, limit));
}

AccessibilityStatus::AccessibilityStatus(int socket, std::chrono::milliseconds limit)
    : socket_(socket), deadline_(std::chrono::steady_clock::now() + limit) {
  // The user id goes out as the hex form of its decimal digits, after the single zero byte that
  // opens the connection.
  const std::string auth =
      std::string(1, '\0') + "AUTH EXTERNAL " + HexOf(std::to_string(getuid())) + "\r\nBEGIN\r\n";
  out_.assign(auth.begin(), auth.end());
  const std::string rule =
      "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',path='/org/a11y/"
      "bus'";
  const std::string status = "org.a11y.Status";
  // The order matters: a bus expects Hello first, and AddMatch comes before GetAll so that a
  // change in between is not missed. These bytes wait in out_ until Process runs.
  for (const auto& message : {MethodCall(1, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                         "org.freedesktop.DBus", "Hello", nullptr),
                              MethodCall(2, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                         "org.freedesktop.DBus", "AddMatch", &rule),
                              MethodCall(kStatusSerial, "org.a11y.Bus", "/org/a11y/bus",
                                         "org.freedesktop.DBus.Properties", "GetAll", &status)}) {
    out_.insert(out_.end(), message.begin(), message.end());
  }
}

AccessibilityStatus::~AccessibilityStatus() {
  if (socket_ >= 0) close(socket_);
}

short AccessibilityStatus::PollEvents() const {
  // Asks for POLLOUT only while bytes are waiting; an idle socket is nearly always writable and
  // would wake poll again and again.
  return out_.empty() ? POLLIN : POLLIN | POLLOUT;
}

int AccessibilityStatus::TimeoutMilliseconds() const {
  // Makes poll wait without limit: the deadline covers the first answer, while later signals may
  // come at any time.
  if (answered_) return -1;
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
  // Clamped at 0, because a negative timeout would make poll wait forever once the deadline has
  // passed.
  return static_cast<int>(std::max<long long>(0, left.count()));
}

bool AccessibilityStatus::Process() {
  if (!answered_ && std::chrono::steady_clock::now() >= deadline_) return false;
  while (!out_.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that could end
    // the program.
    const ssize_t sent = send(socket_, out_.data(), out_.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN) break;
      return false;
    }
    // A send may take just part of the data; the rest stays queued for the next round.
    out_.erase(out_.begin(), out_.begin() + sent);
  }
  std::uint8_t buffer[4096];
  for (;;) {
    const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
    if (got == 0) return false;  // the bus went away
    if (got < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN) break;
      return false;
    }
    in_.insert(in_.end(), buffer, buffer + got);
    if (in_.size() > kLongestMessage * 2) return false;
  }
  return ReadMessages();
}

bool AccessibilityStatus::ReadMessages() {
  if (!authenticated_) {
    static constexpr char kLineEnd[] = "\r\n";
    const auto lineEnd = std::search(in_.begin(), in_.end(), kLineEnd, kLineEnd + 2);
    // Without a complete line, waits for more, but gives up at 512 bytes.
    if (lineEnd == in_.end()) return in_.size() < 512;
    const std::string line(in_.begin(), lineEnd);
    if (line.compare(0, 3, "OK ") != 0) return false;  // refused
    // Bytes after this line already belong to binary messages and stay in in_.
    in_.erase(in_.begin(), lineEnd + 2);
    authenticated_ = true;
  }
  for (;;) {
    const auto length = MessageLength(in_);
    if (!length) return false;
    // An incomplete message is no failure; its bytes remain until the next Process adds to them.
    if (*length == 0 || in_.size() < *length) return true;
    const std::vector<std::uint8_t> message(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(*length));
    // Removed so that the next message starts at index 0, where MessageLength looks for it.
    in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(*length));
    if (!HandleMessage(message)) return false;
  }
}

bool AccessibilityStatus::HandleMessage(const std::vector<std::uint8_t>& message) {
  const auto header = ReadHeader(message);
  if (!header) return false;
  Reader body(message, header->bigEndian, header->bodyStart, header->end);
  // Accepts a return (2) or an error (3) for the GetAll call; replies to Hello and AddMatch change
  // nothing.
  if ((header->type == 2 || header->type == 3) && header->replySerial == kStatusSerial) {
    answered_ = true;  // an error (no accessibility bus at all) leaves it off
    // A return with another signature still counts as an answer and leaves the flags alone.
    if (header->type == 2 && header->signature == "a{sv}" &&
        !ReadStatus(body, isEnabled_, screenReaderEnabled_))
      return false;
  } else if (header->type == 4 && header->member == "PropertiesChanged" && header->path == "/org/a11y/bus" &&
             header->interface == "org.freedesktop.DBus.Properties" && header->signature == "sa{sv}as") {
    const auto interface = body.String();
    if (!interface) return false;
    // The signal lists changed properties, so a flag it does not name keeps its earlier value. The
    // trailing "as" is left unread.
    if (*interface == "org.a11y.Status" && !ReadStatus(body, isEnabled_, screenReaderEnabled_)) return false;
  }
  // Recomputed from both flags, so switching one off does not hide the other.
  enabled_ = isEnabled_ || screenReaderEnabled_;
  return true;
}

}  // namespace session_bus
