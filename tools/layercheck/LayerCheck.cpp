/*
 * Building a CTree walks the source tree once and collects the declared units and the source
 * files; Check then finds the unit of each file and compares the owner of every included project
 * header with the libraries that unit links. The walk has to be finished before checking, as a
 * build list may be met after the files it covers, and the lookups hand out pointers into the list
 * of units.
 */
#include "tools/layercheck/LayerCheck.h"

#include "tools/layercheck/Declarations.h"
#include "tools/layercheck/Includes.h"
#include "tools/layercheck/SourceTree.h"

#include <algorithm>
#include <map>
#include <set>

namespace LayerCheck {

namespace fs = std::filesystem;

namespace {

// Counts path components, so lib/io/inner (3) beats lib/io (2) when both hold a file.
size_t Depth(const fs::path& path) {
    return static_cast<size_t>(std::distance(path.begin(), path.end()));
}

class CTree {
public:
    // The root is made canonical because Resolve compares canonical header paths with it and with
    // the folders found below it.
    explicit CTree(const fs::path& root) : m_root(fs::weakly_canonical(root)) { Walk(m_root); }

    std::vector<SViolation> Check() const {
        std::vector<SViolation> violations;
        for (const fs::path& file : m_sources)
            if (const SUnit* unit = UnitOf(file))
                CheckFile(file, *unit, violations);
        return violations;
    }

private:
    void Walk(const fs::path& root) {
        WalkTree(root, [this](const fs::path& entry) {
            if (entry.filename() == "CMakeLists.txt")
                Declare(ParseDeclarations(ReadText(entry), entry.parent_path()));
            else if (IsSource(entry))
                m_sources.push_back(entry);
        });
    }

    void Declare(std::vector<SUnit> units) {
        for (SUnit& unit : units) {
            // The copy for the map must come before the move into m_units, which leaves the unit
            // emptied. When two libraries share a name, the later one replaces the earlier in the
            // map, while m_units keeps both.
            if (unit.m_kind == SUnit::kLibrary)
                m_libraries[unit.m_name] = unit;
            m_units.push_back(std::move(unit));
        }
    }

    // The library, or with programsToo also the test program, with the innermost folder holding path.
    const SUnit* Innermost(const fs::path& path, bool programsToo) const {
        const SUnit* owner = nullptr;
        for (const SUnit& unit : m_units) {
            const bool counts =
                unit.m_kind == SUnit::kLibrary || (programsToo && unit.m_kind == SUnit::kTests);
            if (counts && IsInside(path, unit.m_folder) &&
                (!owner || Depth(unit.m_folder) > Depth(owner->m_folder)))
                owner = &unit;
        }
        return owner;
    }

    // The fuzz target naming the file, or else the innermost library or test program holding it.
    const SUnit* UnitOf(const fs::path& file) const {
        for (const SUnit& unit : m_units)
            if (unit.m_kind == SUnit::kFuzzTarget && unit.m_source == file)
                return &unit;
        return Innermost(file, true);
    }

    // Follows the dependencies through all levels. With unit t depending on a, a on b and b on a,
    // the result is {a, b}. A name is expanded only when it is first inserted, which ends such
    // cycles, and names that no build list declares as a library are dropped.
    std::set<std::string> Linked(const SUnit& unit) const {
        std::set<std::string> linked;
        if (unit.m_kind == SUnit::kLibrary)
            linked.insert(unit.m_name);
        std::vector<std::string> pending = unit.m_depends;
        while (!pending.empty()) {
            const std::string name = pending.back();
            pending.pop_back();
            const auto library = m_libraries.find(name);
            if (library == m_libraries.end() || !linked.insert(name).second)
                continue;
            pending.insert(pending.end(), library->second.m_depends.begin(), library->second.m_depends.end());
        }
        return linked;
    }

    // The project file an include names, or an empty path for a system header.
    fs::path Resolve(const fs::path& file, const SInclude& include) const {
        // A quoted include is tried beside the including file first, then from the root; an angled
        // one only from the root.
        std::vector<fs::path> candidates;
        if (!include.m_angled)
            candidates.push_back(file.parent_path() / include.m_name);
        candidates.push_back(m_root / include.m_name);
        for (const fs::path& candidate : candidates) {
            // Resolving ".." and links first makes the test against the root hold for the real
            // location, so a name leading out of the tree counts as no project file.
            const fs::path resolved = fs::weakly_canonical(candidate);
            if (IsInside(resolved, m_root) && fs::is_regular_file(resolved))
                return resolved;
        }
        return {};
    }

    // A header with an owner needs that library among the linked ones. A header without one is
    // open only to test programs and fuzz targets, and only below tests/; a library including it
    // is always a violation.
    bool MayInclude(const SUnit& unit, const std::set<std::string>& linked, const fs::path& header,
                    const SUnit* owner) const {
        if (owner)
            return linked.count(owner->m_name) != 0;
        return unit.m_kind != SUnit::kLibrary && IsInside(header, m_root / "tests");
    }

    void CheckFile(const fs::path& file, const SUnit& unit, std::vector<SViolation>& violations) const {
        const std::set<std::string> linked = Linked(unit);
        for (const SInclude& include : ScanIncludes(ReadText(file))) {
            const fs::path header = Resolve(file, include);
            if (header.empty())
                continue;
            // Test programs do not count as owners, so a header in a test program's folder belongs
            // to the library around it, if there is one, or to none.
            const SUnit* owner = Innermost(header, false);
            if (!MayInclude(unit, linked, header, owner))
                violations.push_back({file.lexically_relative(m_root), include.m_line, include.m_name,
                                      unit.m_name, owner ? owner->m_name : std::string()});
        }
    }

    fs::path m_root;
    std::vector<SUnit> m_units;
    std::map<std::string, SUnit> m_libraries;
    std::vector<fs::path> m_sources;
};

} // namespace

std::vector<SViolation> CheckLayers(const fs::path& root) {
    return CTree(root).Check();
}

// Gives, for example, lib/a/X.cpp:3: "lib/b/Y.h" is in library b, which a does not link. Angled
// includes are shown in quotes as well.
std::string Describe(const SViolation& violation) {
    std::string text = violation.m_file.string() + ":" + std::to_string(violation.m_line) + ": \"" +
                       violation.m_header + "\" ";
    if (violation.m_owner.empty())
        return text + "belongs to no library";
    return text + "is in library " + violation.m_owner + ", which " + violation.m_unit + " does not link";
}

} // namespace LayerCheck
