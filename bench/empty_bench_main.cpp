// Placeholder translation unit so pingwick_bench links before any benchmark exists.
