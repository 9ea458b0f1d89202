#include "xlsx/split_parse.h"

#include <algorithm>
#include <optional>
#include <string>

#include "xlsx/content_scanner.h"
#include "xlsx/element_watch.h"
#include "xlsx/expat_session.h"

namespace sheetgen::xlsx {
namespace {

// The index of the '>' that ends the tag whose name ends at `from`, quotes minded; npos when
// the bytes end first.
std::size_t tagEnd(std::string_view tag, std::size_t from) {
  char quote = 0;
  for (std::size_t i = from; i < tag.size(); ++i) {
    char c = tag[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

class Splitter {
 public:
  // *expat, *watch and *handler must remain live while the splitter is.
  Splitter(ExpatSession& expat, const ElementWatch& watch, XmlHandler& handler)
      : expat_(expat), watch_(watch), handler_(handler), openTag_("<" + watch.element) {}

  struct Step {
    std::size_t consumed = 0;
    bool finished = false;  // a fault, or the fast reader gave up
    bool wait = false;      // the rest of the chunk waits for the next one
  };

  Step consume(const Chunk& chunk) {
    std::size_t at = 0;
    for (;;) {
      std::string_view rest = chunk.data.substr(at);
      Step step;
      switch (mode_) {
        case Mode::kLibrary:
          step = consumed(rest.size(), expat_.feed(rest, chunk.last));
          step.wait = true;
          break;
        case Mode::kBefore:
          step = before(rest, chunk.last);
          break;
        case Mode::kContent:
          step = content(rest, chunk.last);
          break;
      }
      at += step.consumed;
      if (step.finished || step.wait) {
        step.consumed = at;
        return step;
      }
    }
  }

 private:
  enum class Mode { kBefore, kContent, kLibrary };

  static Step consumed(std::size_t count, Status fault) {
    Step step;
    step.consumed = count;
    step.finished = !fault.ok();
    return step;
  }

  static Step waitFrom(std::size_t count, Status fault) {
    Step step = consumed(count, std::move(fault));
    step.wait = true;
    return step;
  }

  static Step gaveUp() {
    Step step;
    step.finished = true;
    return step;
  }

  // Before the element: everything goes to the library, up to and including the element's start
  // tag; the fast reader takes over only if the library saw that tag as a start tag there.
  Step before(std::string_view rest, bool last) {
    std::size_t hit = rest.find(openTag_);
    if (hit == std::string_view::npos) {
      if (last) return toLibrary(0);
      std::size_t keep = std::min(openTag_.size() - 1, rest.size());
      return waitFrom(rest.size() - keep, expat_.feed(rest.substr(0, rest.size() - keep), false));
    }
    if (Status fault = expat_.feed(rest.substr(0, hit), false); !fault.ok()) return consumed(hit, fault);
    std::string_view tag = rest.substr(hit);
    std::size_t nameEnd = openTag_.size();
    if (tag.size() <= nameEnd) return last ? toLibrary(hit) : waitFrom(hit, Status());
    char after = tag[nameEnd];
    if (after != ' ' && after != '\t' && after != '\n' && after != '\r' && after != '>' &&
        after != '/') {
      // Another name that starts alike: look further on.
      return consumed(hit + nameEnd, expat_.feed(tag.substr(0, nameEnd), false));
    }
    std::size_t close = tagEnd(tag, nameEnd);
    if (close == std::string_view::npos) {
      if (last || tag.size() > kMaxKept) return toLibrary(hit);
      return waitFrom(hit, Status());
    }
    if (Status fault = expat_.feed(tag.substr(0, close + 1), false); !fault.ok()) return consumed(hit, fault);
    if (tag[close - 1] != '/' && watch_.startEnd == expat_.fed()) {
      scanner_.emplace(handler_, watch_.bindings, watch_.utf8);
      mode_ = Mode::kContent;
    } else {
      mode_ = Mode::kLibrary;
    }
    return consumed(hit + close + 1, Status());
  }

  Step toLibrary(std::size_t count) {
    mode_ = Mode::kLibrary;
    return consumed(count, Status());
  }

  // The element's content, up to its end tag, which goes to the library with all after it.
  Step content(std::string_view rest, bool last) {
    ContentScanner::Progress progress = scanner_->scan(rest);
    switch (progress.stop) {
      case ContentScanner::Stop::kGaveUp:
        return gaveUp();
      case ContentScanner::Stop::kNeedMore:
        if (last || rest.size() - progress.consumed > kMaxKept) return gaveUp();
        return waitFrom(progress.consumed, Status());
      case ContentScanner::Stop::kClosed:
        break;
    }
    mode_ = Mode::kLibrary;
    return consumed(progress.consumed, Status());
  }

  ExpatSession& expat_;
  const ElementWatch& watch_;
  XmlHandler& handler_;
  std::string openTag_;
  Mode mode_ = Mode::kBefore;
  std::optional<ContentScanner> scanner_;
};

}  // namespace

Attempt splitParse(PartChunks& chunks, XmlHandler& handler, std::string_view element) {
  ElementWatch watch{std::string(element)};
  ExpatSession expat(handler, &watch);
  if (!expat.created()) return Attempt::giveUp();
  Splitter splitter(expat, watch, handler);
  std::size_t keep = 0;
  for (;;) {
    std::optional<Chunk> chunk = chunks.next(keep);
    if (!chunk) return Attempt::giveUp();
    Splitter::Step step = splitter.consume(*chunk);
    if (step.finished) return Attempt::giveUp();
    if (chunk->last) return Attempt::done();
    keep = chunk->data.size() - step.consumed;
  }
}

}  // namespace sheetgen::xlsx
