# Install rules for desktop integration and the CPack package are added here.
