#pragma once

#include "lib/codec/Attributes.h"
#include "lib/codec/Codec.h"
#include "lib/codec/util/CodecJob.h"

#include <cstdint>
#include <memory>

namespace Project {
class CProject;
class CStroke;
} // namespace Project

namespace VAudio {
class CAStroke;
}

namespace Codec {

class CEncodeName;

// A project as the encoder takes it: the attribute records (names, key map, preset, category) and
// one job per enabled stroke that owns the stroke's attributes and its audio: the stroke's rendering,
// made here, which the worker that codes the stroke reads into memory and frees once coded, so that
// only the strokes in flight are held. The attributes and the stroke list are shared, so that an
// encode job can keep them until its last worker has ended. Main thread.
class CProject2Struct {
public:
    enum EResult : int32_t { kComplete = 0, kStopped = 1 };

    // The codec description and the project must outlive the conversion.
    CProject2Struct(const Quarn::Codec::SCodec& codec, const Project::CProject& project,
                    Quarn::Codec::Util::IProgress& progress);

    // Fills the records and the stroke list; stopped by Quit before a stroke, keeping the
    // strokes made so far. Progress counts the strokes made.
    EResult Populate(const CEncodeName& name);
    // Stops the stroke list at its next stroke.
    void Quit() { m_quit = true; }

    const Quarn::Codec::CAttributes& GetAttributes() const { return *m_attributes; }
    const Quarn::Codec::Util::CStrokeList& GetStrokeList() const { return *m_strokes; }
    std::shared_ptr<const Quarn::Codec::CAttributes> ShareAttributes() const { return m_attributes; }
    std::shared_ptr<const Quarn::Codec::Util::CStrokeList> ShareStrokeList() const { return m_strokes; }

    // The stroke's rendering prepared for reading it whole.
    std::shared_ptr<VAudio::CAStroke> CreateStrokeProxy(const Project::CStroke& stroke) const;

private:
    void PopulateInstr(const CEncodeName& name);
    void PopulateMap();
    void PopulatePreset();
    void PopulateCategory();
    EResult PopulateStrokeList(uint32_t expected);
    bool HasFormat(Dufa::VeskSmp::EFormat format) const { return m_codec.m_format == format; }

    const Quarn::Codec::SCodec& m_codec;
    const Project::CProject& m_project;
    Quarn::Codec::Util::IProgress& m_progress;
    bool m_quit = false;
    std::shared_ptr<Quarn::Codec::CAttributes> m_attributes;
    std::shared_ptr<Quarn::Codec::Util::CStrokeList> m_strokes;
};

} // namespace Codec
