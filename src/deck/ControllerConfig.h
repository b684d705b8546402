#pragma once

#include "deck/InstanceEntry.h"
#include "deck/ModelProfile.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace quenza {

// The one stored record under "vts-multi-controller-config". Holds the record as
// JSON so member order and fields this version does not know survive every rewrite;
// the typed readers fall back to the defaults for members of the wrong shape.
class ControllerConfig {
public:
    // A fresh copy of the defaults.
    ControllerConfig();
    // The stored record's top-level members laid over the defaults (no merge inside
    // nested records), then the fix-ups: pinnedTop is false unless pinnedTopConfigured
    // is true, every instance label is normalised, and the unusable members take their
    // defaults.
    static ControllerConfig fromStored(const Json &stored);

    // Top-level members of a stored record that the read replaces with their defaults
    // because their type cannot be used (instances not a list, modelProfiles not an
    // object); a null counts as absent. Their values are lost at the next write unless
    // the stored text is kept elsewhere first.
    static QStringList unusableMembers(const Json &stored);

    static Json defaults();
    static Json defaultScanConfig();

    QString theme() const;
    QString accent() const;
    QString language() const;
    bool showBindings() const;
    bool pinnedTop() const;
    QString hotkeyView() const;
    QString comboView() const;
    std::vector<InstanceEntry> instances() const;
    Json scanConfig() const;
    // The address "Feedback & help" opens: the stored "feedbackUrl", else the maker's page.
    QString feedbackUrl() const;
    static inline const QString DefaultFeedbackUrl = QStringLiteral("https://tavlinworks.com/quenza/feedback");
    std::optional<ModelProfile> modelProfile(const QString &modelId) const;

    // Replaces top-level members (appending unknown ones).
    void set(const Json &fields);
    void setModelProfile(const QString &modelId, const ModelProfile &profile);
    // True when the model had a profile.
    bool removeModelProfile(const QString &modelId);

    const Json &json() const { return m_json; }

private:
    void fixUp();
    Json &modelProfiles();

    Json m_json;
};

} // namespace quenza
