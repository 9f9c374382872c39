#pragma once

#include "app/audio/VectorBase.h"

#include <wx/string.h>

#include <memory>

namespace Project {
class CInstrument;
class CZone;
class CStroke;
} // namespace Project

namespace VAudio {

class CEqualizer;

// The third vector of a stroke rendering: the resampled frames through an
// equaliser built from the zone's and the instrument's equaliser parameters,
// followed by the start DC remover. Fills its primary and secondary caches.
class CVectorEqualizer : public CVectorChained {
public:
    CVectorEqualizer(CVectorBase& source, const char* owner, const wxString& label);
    CVectorEqualizer(const CVectorEqualizer& other, CVectorBase& source);
    ~CVectorEqualizer() override;

    int OnStateChange(const SRenderState& state) override;
    int OnSynchronize(const Project::CProject& project, const Project::CSync& sync,
                      int32_t strokeId) override;
    void Prepare(const SFrmRange& range) override;
    void Begin(const SFrmRange& range) override { _Begin(*m_primary, range); }
    void BeginB(const SFrmRange& range) override { _Begin(*m_secondary, range); }

    bool IsChange(const SRenderState& state) const;
    // Whether the project enables some equaliser element (looking at the focused zone).
    static bool IsEnabled(const Project::CProject& project);
    // Rebuilds the equaliser for the stroke.
    void Invalidate(const Project::CProject& project, int32_t strokeId);
    static bool IsSync(const Project::CSync& sync);

    const CEqualizer* GetEqualizer() const { return m_equalizer.get(); }
    bool IsEqualizerOn() const { return m_eqOn; }
    bool IsDCRemoverOn() const { return m_dcOn; }

private:
    void _Begin(CFrameCache& cache, const SFrmRange& range);
    void SetFlags();
    // Makes the equaliser from the project's elements and the DC remover as
    // the flags say, and empties both caches.
    void Assemble();

    SRenderState m_state;
    std::unique_ptr<CEqualizer> m_equalizer;
    // The project's elements, kept so that a render state that switches the
    // equaliser or the DC remover rebuilds without the project.
    std::unique_ptr<CEqualizer> m_projectElements;
    int32_t m_projectAnchor = 0;
    wxString m_name;
    bool m_dcOn = false;
    bool m_eqWanted = false;
    bool m_eqOn = false;
};

// Translates the zone's and the instrument's parameters into equaliser elements.
class CPopulateEQ {
public:
    CPopulateEQ(const Project::CInstrument& instrument, const Project::CZone& zone,
                const Project::CStroke* stroke, CEqualizer& equalizer);
    void PopulateEQ();

private:
    void AddZoneBand(int band);

    const Project::CInstrument& m_instrument;
    const Project::CZone& m_zone;
    CEqualizer& m_equalizer;
};

} // namespace VAudio
