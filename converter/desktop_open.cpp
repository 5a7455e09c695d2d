// Placeholder until run control lands.
